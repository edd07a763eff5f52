// File access for the page inside its scopes, decided on what each opened descriptor is:
// every folder below a scope's trusted folder is opened without following a link, files
// are opened without blocking and refused unless they are regular files, and reads are
// capped. Failures throw CommandError with the sentence the page gets.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/fs_scope.h"

namespace varqel::framework {

// The most the page may read through the fs plugin: its callers read the crash-recovery
// snapshot (a document of up to 200 MiB with a few fields around it) and PDFs.
inline constexpr std::uint64_t kPageReadLimit = 256ull * 1024 * 1024;

bool scoped_exists(const ScopedPath& path);
void scoped_mkdir(const ScopedPath& path, bool recursive);
std::string scoped_read(const ScopedPath& path);
// The file is replaced in one step through a temporary file beside it, so a failure half-way
// (a full disk) leaves the old file as it was.
void scoped_write(const ScopedPath& path, std::string_view content);
void scoped_remove(const ScopedPath& path, bool recursive);

}  // namespace varqel::framework
