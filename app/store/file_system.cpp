#include "file_system.h"

#include "store_error.h"

namespace orvanta {

void FileSystem::whenKept(engine::Executor&, Kept kept) { kept(std::nullopt); }

std::vector<std::uint8_t> readWholeFile(File& file) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.size()));
  std::size_t got = 0;
  while (got < bytes.size()) {
    const std::size_t n = file.readAt(got, std::span(bytes).subspan(got));
    if (n == 0) break;  // the file shrank under us; what we have is what there is
    got += n;
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace orvanta
