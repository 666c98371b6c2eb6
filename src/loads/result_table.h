// The result table with SWR, and accepting or discarding a section.
#pragma once

namespace smith {

void show_result_table();
float point_swr(int i);
void review_results();
void accept_results();
void discard_results();
void any_key_prompt();

}  // namespace smith
