/*
 * Fills a pattern's '@' marks with texts and numbers, appending straight to the caller's string.
 */
#include "host/files/text_pieces.h"

#include <charconv>
#include <cstdio>

#include "host/files/shortest_text.h"

namespace host {

// There must be a piece for each '@', since the count is not checked here; surplus pieces are
// ignored. An '@' inside a piece is copied and not replaced, because only the pattern is searched.
void put(std::string& text, std::string_view pattern, std::initializer_list<Piece> pieces,
         RealForm reals) {
  const Piece* piece = pieces.begin();
  for (std::size_t at = pattern.find('@'); at != std::string_view::npos; at = pattern.find('@')) {
    text += pattern.substr(0, at);
    pattern.remove_prefix(at + 1);
    char number[32];
    switch (piece->form) {
      case Piece::Form::text: text += piece->text; break;
      case Piece::Form::whole:
        text.append(number, std::to_chars(number, number + sizeof number, piece->whole).ptr);
        break;
      case Piece::Form::real:
        if (reals == RealForm::shortest) {
          append_shortest_text(text, piece->real);
        } else {
          std::snprintf(number, sizeof number, "%.1f", piece->real);
          text += number;
        }
        break;
    }
    ++piece;
  }
  text += pattern;
}

}  // namespace host
