// The page's functions the program calls, in web/library.js; their work is
// done by the page's scripts (web/page*.js).
#pragma once

#include <cstdint>

extern "C" {
// The program starts: the page's keys go to it from now on.
void smithcalc_page_started();
void smithcalc_page_present(const std::uint32_t* rgba, int changed, int cursor_visible,
                            int cursor_column, int cursor_row);
void smithcalc_page_print(const char* bytes, int length);
void smithcalc_page_bell();
// The program waits for input: the page's next key or step runs it on.
void smithcalc_page_waits();
// The text screen as the screen log has it (30 rows of UTF-8, each ended by
// a newline), for the copy a screen reader reads; `echoed`: all that changed
// is the character just typed into a line, which the screen reader has
// spoken as it was typed; `chart`: the Smith chart on the screen in words
// (chart_words, a line each), empty without one.
void smithcalc_page_text(const char* rows, int echoed, const char* chart);
// The run is over (the break): nothing more is typed.
void smithcalc_page_ended(int status);
// The line under the screen, and what the Undo and Redo buttons can do.
void smithcalc_page_status(const char* line, int undo_steps, int redo_steps, int ended);
// The stored session is replayed; or it could not be, for `reason`; or the
// browser's storage refused to keep it.
void smithcalc_page_resumed();
void smithcalc_page_dropped(const char* reason);
void smithcalc_page_not_kept();
// A file for the user to download, and a line of the page's notice.
void smithcalc_page_download(const char* name, const char* bytes, int length);
void smithcalc_page_notice(const char* text);
// The design's plot under the screen (SVG); none when `length` is 0.
void smithcalc_page_plot(const char* svg, int length);
// The readout's rows under the screen (readout_table's page_rows); none
// when `length` is 0.
void smithcalc_page_readout(const char* rows, int length);
// The browser's local storage: an item (malloc'd, or null when there is
// none), keeping one (0 when refused) and forgetting one.
char* smithcalc_page_recall(const char* name);
int smithcalc_page_keep(const char* name, const char* value, int length);
void smithcalc_page_forget(const char* name);
}
