// libFuzzer entry: the whole reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "inpage/inpage_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)varqel::inpage::read_inpage({data, size});
  return 0;
}
