// The baseline of the whole-process figures: a C++ program that loads the
// C++ runtime, writes one line and ends.
#include <iostream>

int main() { std::cout << '\n'; }
