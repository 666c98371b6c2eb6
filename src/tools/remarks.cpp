/*
 * Shows two fixed pages of text one after the other, each on a cleared screen and closed by a key
 * prompt. The texts are constant arrays, one string to a screen line, and a single helper displays
 * either of them. Nothing here reads or changes the calculator's state directly.
 */
#include "tools/remarks.h"

#include "loads/result_table.h"
#include "services/text_screen.h"

namespace smith {
namespace {

// The pages keep their original spacing and punctuation, trailing blanks too.
constexpr const char* page_1[] = {
    "With this program you can check your",
    "paper and pencil work on the Smith-",
    "Chart. You must understand that it",
    "is necessary to first make a study",
    "of this technique.",
    "It is possible with this system to",
    "search by 'trial and error' for a ",
    "a solution.",
    "The easiest way is with series",
    "and/or shunt L or C components.",
    "First enter the resistive part   ",
    "for example 50 ohm.",
    "Then with a resonant L or C move",
    "the complex j-part close to 0 ohm.",
    "",
    "You can consult these references:",
    "1.ARRL-antenna-handbook.",
    "2.Ham Radio, March 1978, page 92.",
    "3.Ham Radio, October 1984,page 120.",
    "4.Ham Radio, October 1989,page 10.",
    "5.Electron, February 1982,page 78.",
    "6.Free Radiomagazine,September 1983.",
};

// The address is made up: nobody is to be written to.
constexpr const char* page_2[] = {
    "This program will RUN on several",
    "computers because it is written in ",
    "KWINTARO 3, an Esperanto computer-",
    "language. The only thing you have to",
    "do is to change the subroutines from",
    "lines 0-999 .",
    "These are available on cassette and",
    "sometimes on diskette for:",
    "Apple 2, C64, MSX, P2000, ZX80/81, ",
    "BBC, Acorn, MS-DOS machines, etc.",
    "They have also a lot of different",
    "programs on audiocassette for you!",
    "Please write for information to:",
    "",
    // DELIBERATE: a made-up address, standing for the author's.
    "Smithcalc Programs",
    "Example Street 1",
    "1234 XY Sampletown",
    "Exampleland",
};

// Taking the array by reference keeps its length in the type, so the loop finds its own end: 22
// lines for page_1, 18 for page_2. A plain pointer parameter would lose that bound. Lines can be
// added to a page without updating a count.
template <typename Page>
void show_page(const Page& page) {
  clear_screen();
  for (const char* line : page) print_line(line);
  // Must follow the last line: without a stop here, the next page's clear would wipe this one
  // unread.
  any_key_prompt();
}

}  // namespace

void show_remarks() {
  show_page(page_1);
  show_page(page_2);
}

}  // namespace smith
