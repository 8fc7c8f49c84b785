#include "lib/run.hpp"

int main() {
  tarnwick::run();
  return 0;
}
