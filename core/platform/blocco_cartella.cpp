/*
 * Keeps an exclusive flock on one folder through the descriptor left open in g_fd; closing that
 * descriptor is what lets the folder go. Both functions change the shared state under g_m.
 */
#include "core/platform/blocco_cartella.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "core/platform/paths.h"

namespace vantora {
namespace {

std::mutex g_m;
int g_fd = -1;
dev_t g_dispositivo = 0;
ino_t g_nodo = 0;

}  // namespace

PresaCartella PrendiCartella(const std::string& cartella) {
    const std::string percorso = cartella.empty() ? std::string(".") : PercorsoDiSistema(cartella);
    const std::lock_guard<std::mutex> l(g_m);
    const int fd = ::open(percorso.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return PresaCartella::NonBloccabile;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return PresaCartella::NonBloccabile;
    }
    // A second open of the same folder would meet this process's own flock and look occupied, so
    // device and inode are compared first.
    if (g_fd >= 0 && st.st_dev == g_dispositivo && st.st_ino == g_nodo) {
        ::close(fd);
        return PresaCartella::Presa;
    }
    int r = 0;
    do {
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r != 0) {
        const int e = errno;
        ::close(fd);
        return e == EWOULDBLOCK ? PresaCartella::Occupata : PresaCartella::NonBloccabile;
    }
    // The previous folder is let go only once the new one is locked, so a refusal leaves the old
    // hold in place.
    if (g_fd >= 0) ::close(g_fd);
    g_fd = fd;
    g_dispositivo = st.st_dev;
    g_nodo = st.st_ino;
    return PresaCartella::Presa;
}

void RilasciaCartella() {
    const std::lock_guard<std::mutex> l(g_m);
    if (g_fd >= 0) ::close(g_fd);
    g_fd = -1;
}

}  // namespace vantora
