// A program that takes the terminal as the toolkit's programs do and then crashes as it is
// told: `s` writes to a read-only page, `f` has SIGFPE sent to it, `a` aborts. The crash
// tests run it in a pseudo-terminal to see that the terminal is given back all the same. With
// CONTROL_TOOLKIT_GRAPHICS set it shows the graphics screen, as an image of that kind.
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/screen/screen.h"
#include "platform/terminal/terminal_front_end.h"

int main() {
  platform::Screen screen;
  platform::TerminalFrontEnd front(screen, STDIN_FILENO, STDOUT_FILENO);
  const char* graphics = std::getenv("CONTROL_TOOLKIT_GRAPHICS");
  if (graphics != nullptr && *graphics != '\0') {
    screen.set_mode(2);
    for (int x = 0; x < platform::kPixelWidth; ++x) screen.set_pixel(x, 100);
  }
  for (char c : {'r', 'e', 'a', 'd', 'y'}) screen.put_char(static_cast<unsigned char>(c));
  front.present();
  int key;
  do key = front.next(-1);
  while (key == platform::KeySource::kTimeout);
  if (key == 's') {
    // A page that may not be written: a real fault, which no sanitizer check stops first.
    void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(page) = 1;
  }
  if (key == 'f') kill(getpid(), SIGFPE);
  if (key == 'a') std::abort();
  return 0;
}
