/*
 * Gives read-only bytes as a view together with a shared owner that keeps them alive, taken from a
 * copy in memory or from a file. Where mmap is there the file is mapped, or read into a string if
 * mapping fails; elsewhere it is read through a stream. A file that cannot be opened or is not
 * regular gives nullopt, an empty one an empty block.
 */
#include "core/platform/file_block.h"

#include <cerrno>
#include <fstream>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define VANTORA_MAPPA_FILE 1
#else
#include <filesystem>
#endif

namespace vantora {

BloccoFile BloccoFile::Copia(std::string_view dati) {
    auto testo = std::make_shared<const std::string>(dati);
    BloccoFile b;
    // The view points into the string on the heap, which stays where it is when the shared pointer
    // is moved, so even a short text kept inside the string object stays valid.
    b.dati_ = *testo;
    b.proprietario_ = std::move(testo);
    return b;
}

#if defined(VANTORA_MAPPA_FILE)

namespace {

// Closes the descriptor on every way out.
struct Descrittore {
    int fd = -1;
    ~Descrittore() {
        if (fd >= 0) (void)::close(fd);
    }
};

// The whole of a regular file of `lunghezza` bytes read in one block (where
// it cannot be mapped).
std::optional<std::string> LeggiTutto(int fd, std::size_t lunghezza) {
    std::string dati(lunghezza, '\0');
    std::size_t letti = 0;
    while (letti < lunghezza) {
        // A read may return less than asked: of 10000 bytes, a first read of 4096 makes the next
        // ask for 5904 at offset 4096.
        const ssize_t n = ::read(fd, dati.data() + letti, lunghezza - letti);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;  // the file shrank meanwhile: what is there
        letti += static_cast<std::size_t>(n);
    }
    dati.resize(letti);
    return dati;
}

}  // namespace

std::optional<BloccoFile> BloccoFile::Apri(const std::string& percorso) {
    Descrittore d;
    do {
        d.fd = ::open(percorso.c_str(), O_RDONLY | O_CLOEXEC);
    } while (d.fd < 0 && errno == EINTR);
    if (d.fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(d.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return std::nullopt;
    const auto lunghezza = static_cast<std::size_t>(st.st_size);
    // mmap refuses a length of zero, so an empty file must leave before it.
    if (lunghezza == 0) return BloccoFile{};
    int opzioni = MAP_PRIVATE;
#if defined(MAP_POPULATE)
    opzioni |= MAP_POPULATE;  // the whole file is read: its pages at once
#endif
    void* m = ::mmap(nullptr, lunghezza, PROT_READ, opzioni, d.fd, 0);
    if (m == MAP_FAILED) {
        auto dati = LeggiTutto(d.fd, lunghezza);
        if (!dati) return std::nullopt;
        auto testo = std::make_shared<const std::string>(std::move(*dati));
        BloccoFile b;
        b.dati_ = *testo;
        b.proprietario_ = std::move(testo);
        return b;
    }
#if defined(MADV_SEQUENTIAL)
    (void)::madvise(m, lunghezza, MADV_SEQUENTIAL);
#endif
    BloccoFile b;
    // The mapping outlives the descriptor, closed on return; the last owner to go unmaps it with
    // the same length.
    b.proprietario_ = std::shared_ptr<const void>(m, [lunghezza](const void* p) {
        (void)::munmap(const_cast<void*>(p), lunghezza);
    });
    b.dati_ = std::string_view(static_cast<const char*>(m), lunghezza);
    return b;
}

#else

std::optional<BloccoFile> BloccoFile::Apri(const std::string& percorso) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(percorso, ec)) return std::nullopt;
    std::ifstream f(percorso, std::ios::binary | std::ios::ate);
    if (!f) return std::nullopt;
    // Opened at its end, the file gives its size as the position. Unlike LeggiTutto, a read that
    // comes up short here fails.
    const std::streamoff fine = f.tellg();
    if (fine < 0) return std::nullopt;
    auto testo = std::make_shared<std::string>(static_cast<std::size_t>(fine), '\0');
    f.seekg(0);
    if (!testo->empty() && !f.read(testo->data(), static_cast<std::streamsize>(testo->size()))) return std::nullopt;
    BloccoFile b;
    b.dati_ = *testo;
    b.proprietario_ = std::move(testo);
    return b;
}

#endif

}  // namespace vantora
