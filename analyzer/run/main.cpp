#include <iostream>
#include <string>
#include <vector>

#include "analyzer/run/entry.h"
#include "platform/console.h"
#include "platform/memory.h"

int main(int argc, char** argv) {
  obleg::keepFreedMemoryForReuse();
  const std::vector<std::string> args(argv + 1, argv + argc);
  obleg::StreamConsole console(std::cin, std::cout);
  return obleg::runEntry(args, console);
}
