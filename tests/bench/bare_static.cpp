// The bare start of the whole-process figures beside /bin/true: a program
// linked statically that writes one line and ends. No loader, no library
// to map or relocate: what exec and exit cost on this machine.
#include <unistd.h>

int main() { return write(1, "\n", 1) == 1 ? 0 : 1; }
