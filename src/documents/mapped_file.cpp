/*
 * Gives read-only access to a whole file, by mapping it where possible and by reading it into
 * memory otherwise. Each live mapping holds a slot in a process-wide table, which the SIGBUS
 * handler searches when a read faults, as happens when the file shrinks under the mapping. The
 * handler puts a page of zeros there and the read goes on. A slot must be filled before the
 * mapping is handed out and freed before it is unmapped.
 */
#include "documents/mapped_file.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <utility>

#include "documents/file_io.h"

namespace varqel::documents {
namespace {

// The mappings whose bus errors are answered with a zero page. A slot is claimed with a
// placeholder, given its size, then its start, so a handler never pairs a start with
// another mapping's size.
struct GuardedRange {
  // Null marks a free slot and kClaimed one being filled; any other value is the start of a live
  // mapping.
  std::atomic<const std::uint8_t*> begin{nullptr};
  std::atomic<std::size_t> size{0};
};
// When all slots are taken, a further file is read into memory instead of mapped.
constexpr std::size_t kGuardedSlots = 16;
GuardedRange guarded[kGuardedSlots];
// Mappings start on a page boundary, so this small non-null address can never equal a real start.
const auto* const kClaimed = reinterpret_cast<const std::uint8_t*>(alignof(std::max_align_t));
struct sigaction earlier_bus_action {};
std::uintptr_t page_size = 0;

// Runs inside the signal, so it takes no lock and reads the table through atomics alone.
void on_bus_error(int signal, siginfo_t* info, void*) {
  const auto* address = static_cast<const std::uint8_t*>(info->si_addr);
  if (info->si_code > 0) {  // raised by a memory access, not sent by someone
    for (const GuardedRange& range : guarded) {
      const std::uint8_t* begin = range.begin.load();
      if (begin == nullptr || begin == kClaimed || address < begin || address >= begin + range.size.load()) continue;
      // Rounds down to the page's start, which needs a power of two: with 4096-byte pages, 0x5234
      // becomes 0x5000.
      void* page = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(address) & ~(page_size - 1));
      // MAP_FIXED replaces just the faulting page. Returning runs the same read again, which now
      // finds zeros.
      if (::mmap(page, page_size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) return;
    }
  }
  // Not one of ours: the signal gets the treatment it had before (a fault happens again).
  ::sigaction(SIGBUS, &earlier_bus_action, nullptr);
  // A sent signal has no faulting instruction to repeat, so it is raised anew; it stays blocked
  // until this handler returns and then meets the restored treatment.
  if (info->si_code <= 0) ::raise(signal);
}

void install_bus_error_guard() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    // Set before the handler is installed, since the handler computes its page mask from it.
    page_size = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = on_bus_error;
    // SA_ONSTACK uses the thread's alternate signal stack if it has one.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &earlier_bus_action);
  });
}

bool guard(const std::uint8_t* begin, std::size_t size) {
  for (GuardedRange& range : guarded) {
    // Reset for each slot, because a failed exchange writes the value it found into this variable.
    const std::uint8_t* free_slot = nullptr;
    if (!range.begin.compare_exchange_strong(free_slot, kClaimed)) continue;
    range.size.store(size);
    range.begin.store(begin);
    return true;
  }
  return false;
}

void unguard(const std::uint8_t* begin) {
  for (GuardedRange& range : guarded) {
    const std::uint8_t* mine = begin;
    if (range.begin.compare_exchange_strong(mine, nullptr)) return;
  }
}

}  // namespace

// The source is left without a mapping, so its destructor neither frees the slot nor unmaps the
// pages now owned here.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : mapped_(std::exchange(other.mapped_, nullptr)), size_(std::exchange(other.size_, 0)),
      copy_(std::move(other.copy_)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    release();
    mapped_ = std::exchange(other.mapped_, nullptr);
    size_ = std::exchange(other.size_, 0);
    copy_ = std::move(other.copy_);
  }
  return *this;
}

MappedFile::~MappedFile() { release(); }

void MappedFile::release() {
  if (mapped_ == nullptr) return;
  // The slot goes first: once unmapped, the addresses may be reused, and a fault there would
  // wrongly be answered with zeros.
  unguard(mapped_);
  ::munmap(const_cast<std::uint8_t*>(mapped_), size_);
  mapped_ = nullptr;
  size_ = 0;
}

// The span is good only while this object holds the data. Take it again after a move, since a
// short copied string may change its address.
std::span<const std::uint8_t> MappedFile::bytes() const {
  if (mapped_ != nullptr) return {mapped_, size_};
  return {reinterpret_cast<const std::uint8_t*>(copy_.data()), copy_.size()};
}

std::variant<MappedFile, Failure> map_file_limited(std::string_view path, std::uint64_t limit,
                                                   std::string_view label) {
  auto opened = open_for_reading(path);
  if (auto* failed = std::get_if<Failure>(&opened)) return std::move(*failed);
  const int fd = std::get<FileDescriptor>(opened).get();
  auto size = regular_file_size(fd, path, limit, label);
  if (auto* refused = std::get_if<Failure>(&size)) return std::move(*refused);

  MappedFile file;
  const auto length = static_cast<std::size_t>(std::get<std::uint64_t>(size));
  // mmap refuses a length of zero, so an empty file takes the reading path and ends as an empty
  // copy.
  if (length > 0) {
    install_bus_error_guard();
    void* at = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (at != MAP_FAILED) {
      file.mapped_ = static_cast<const std::uint8_t*>(at);
      file.size_ = length;
      // Returning moves the mapping into the result; it stays valid after the descriptor is
      // closed.
      if (guard(file.mapped_, length)) return file;
      // No slot was free, so the mapping is given up. Mapping did not move the descriptor's
      // offset, so the read below starts at the first byte.
      file.release();
    }
  }
  // Nothing to map, or a file the system cannot map (or all guards in use): read it.
  auto content = read_open_file_limited(fd, path, limit, label);
  if (auto* failed = std::get_if<Failure>(&content)) return std::move(*failed);
  file.copy_ = std::move(std::get<std::string>(content));
  return file;
}

}  // namespace varqel::documents
