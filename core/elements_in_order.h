// Elements computed on several threads and finished in element order.
//
// A run that computes elements independently (each writes only its own
// records) hands them out to worker threads one at a time, and on the calling
// thread takes each one up in element order as soon as it and every element
// before it are done: progress, held-back messages and the first failure come
// out exactly as one thread would give them, whatever the number of threads.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "core/types.h"

namespace vantora {

// Threads for n elements: `richiesti`, or every processor when 0; never more
// than the elements, at least 1.
inline unsigned ThreadPerElementi(unsigned richiesti, Long n) {
    unsigned thread = richiesti != 0 ? richiesti : std::max(1u, std::thread::hardware_concurrency());
    if (static_cast<Long>(thread) > n) thread = static_cast<unsigned>(std::max<Long>(n, 1));
    return thread;
}

// Computes elements 1..n. `nuovoLavoro()` is called once per thread and gives
// that thread's callable `void(Long k)` (which may hold per-thread working
// state); `inOrdine(k)` runs on the calling thread, in element order, once
// element k is done. An exception of element k is kept and the first one in
// element order is rethrown once every thread has ended; an exception of
// `inOrdine` stops the handing out of elements, waits for the threads and
// passes on. With one thread (or none to be had) everything runs on the
// calling thread.
template <typename NuovoLavoro, typename InOrdine>
void ElementiInOrdine(Long n, unsigned thread, NuovoLavoro&& nuovoLavoro, InOrdine&& inOrdine) {
    if (n <= 0) return;
    const auto inSequenza = [&] {
        auto lavoro = nuovoLavoro();
        for (Long k = 1; k <= n; ++k) {
            lavoro(k);
            inOrdine(k);
        }
    };
    if (thread <= 1) {
        inSequenza();
        return;
    }

    const std::size_t dim = static_cast<std::size_t>(n) + 1;
    std::vector<std::exception_ptr> errori(dim);
    std::vector<char> fatti(dim, 0);
    std::mutex mutex;
    std::condition_variable pronto;
    std::atomic<Long> prossimo{1};
    const auto lavoratore = [&] {
        auto lavoro = nuovoLavoro();
        for (Long k = prossimo++; k <= n; k = prossimo++) {
            try {
                lavoro(k);
            } catch (...) {
                errori[static_cast<std::size_t>(k)] = std::current_exception();
            }
            {
                const std::lock_guard<std::mutex> blocco(mutex);
                fatti[static_cast<std::size_t>(k)] = 1;
            }
            pronto.notify_all();
        }
    };
    std::vector<std::thread> gruppo;
    for (unsigned t = 0; t < thread; ++t) {
        try {
            gruppo.emplace_back(lavoratore);
        } catch (const std::system_error&) {
            break;  // the threads started so far do the work
        }
    }
    if (gruppo.empty()) {
        inSequenza();
        return;
    }
    const auto fine = [&] {
        prossimo = n + 1;
        for (std::thread& t : gruppo) t.join();
    };
    std::exception_ptr primo;
    try {
        for (Long k = 1; k <= n; ++k) {
            {
                std::unique_lock<std::mutex> blocco(mutex);
                pronto.wait(blocco, [&] { return fatti[static_cast<std::size_t>(k)] != 0; });
            }
            if (errori[static_cast<std::size_t>(k)] && !primo) primo = errori[static_cast<std::size_t>(k)];
            inOrdine(k);
        }
    } catch (...) {
        fine();
        throw;
    }
    fine();
    if (primo) std::rethrow_exception(primo);
}

}  // namespace vantora
