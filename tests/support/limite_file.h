// A file-size limit on this process (inherited by the children it starts)
// while the object lives: a write beyond it fails as on a full disk, the
// SIGXFSZ signal that would end the process being ignored. The limit and the
// signal's handling are restored when the object goes, also when a test
// leaves early.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace vantora::test {

class LimiteDimensioneFile {
public:
    // `ignoraSegnale` false: SIGXFSZ is left at its default instead (it would
    // end this process too), for a child that must ignore it by itself.
    explicit LimiteDimensioneFile(rlim_t byte, bool ignoraSegnale = true) {
        if (getrlimit(RLIMIT_FSIZE, &prima_) != 0) return;
        segnale_ = std::signal(SIGXFSZ, ignoraSegnale ? SIG_IGN : SIG_DFL);
        rlimit limite = prima_;
        limite.rlim_cur = byte;
        attivo_ = setrlimit(RLIMIT_FSIZE, &limite) == 0;
        if (!attivo_) std::signal(SIGXFSZ, segnale_);
    }
    ~LimiteDimensioneFile() {
        if (!attivo_) return;
        setrlimit(RLIMIT_FSIZE, &prima_);
        std::signal(SIGXFSZ, segnale_);
    }
    LimiteDimensioneFile(const LimiteDimensioneFile&) = delete;
    LimiteDimensioneFile& operator=(const LimiteDimensioneFile&) = delete;

    // Whether the limit was set.
    bool attivo() const { return attivo_; }

private:
    rlimit prima_{};
    void (*segnale_)(int) = SIG_DFL;
    bool attivo_ = false;
};

}  // namespace vantora::test
