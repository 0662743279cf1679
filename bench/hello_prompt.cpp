// The yardstick of the start-up benchmark: a dynamically linked C++ program that prints the same
// first prompt as polepath and waits for its answer, doing nothing else.
#include <iostream>
#include <string>

int main() {
  std::cout << "* Order of N(s): ? " << std::flush;
  std::string answer;
  std::getline(std::cin, answer);
  return 0;
}
