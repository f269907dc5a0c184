/*
 * Writes whole files through a temporary sibling and a rename, and reads whole files into a
 * string. The writer keeps the first failure as text, built by errnoText and handed out by fail,
 * and removes the temporary file.
 */
#include "platform/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace wirl::platform {
namespace {

bool fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

std::string errnoText(const std::string& what, const fs::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

} // namespace

bool writeFileAtomically(const fs::path& file, std::string_view content, std::string* error) {
    static std::atomic<unsigned> counter{0};
    fs::path temp = file;
    // The process id and a per-process counter keep temporary names apart across processes and
    // across calls.
    temp += ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);

    // O_EXCL fails rather than reuse a leftover file of that name; the result gets mode 0644 under
    // the umask, not the old file's mode.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail(error, errnoText("cannot create", temp));

    bool ok = true;
    std::string why;
    const char* data = content.data();
    std::size_t left = content.size();
    while (ok && left > 0) {
        ssize_t n = ::write(fd, data, left);
        // An interrupted write is retried; a short write advances the pointer and loops for the
        // rest.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            why = errnoText("cannot write", temp);
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = errnoText("cannot flush", temp);
    }
    // Close always runs, but its error is kept only when nothing failed earlier.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = errnoText("cannot close", temp);
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        ok = false;
        why = errnoText("cannot rename over", file);
    }
    if (!ok) {
        std::error_code ec;
        fs::remove(temp, ec);
        return fail(error, why);
    }
    return true;
}

std::optional<std::string> readWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(std::istreambuf_iterator<char>(in), {});
    // An empty file gives an empty string, not nothing.
    if (in.bad()) return std::nullopt;
    return text;
}

} // namespace wirl::platform
