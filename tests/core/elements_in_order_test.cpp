#include "core/elements_in_order.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace vantora;

namespace {

// Elements whose calculation fails for the numbers in `guasti`: the order in
// which they are taken up, the values they wrote and the failure that comes
// out, for a number of threads.
struct Esito {
    std::vector<Long> ordine;
    std::vector<Long> valori;
    std::string errore;
};

Esito Esegui(Long n, unsigned thread, const std::vector<Long>& guasti) {
    Esito e;
    e.valori.assign(static_cast<std::size_t>(n) + 1, 0);
    try {
        ElementiInOrdine(
            n, thread,
            [&] {
                return [&](Long k) {
                    for (const Long g : guasti)
                        if (g == k) throw std::runtime_error("elemento " + std::to_string(k));
                    e.valori[static_cast<std::size_t>(k)] = k * k;
                };
            },
            [&](Long k) { e.ordine.push_back(k); });
    } catch (const std::runtime_error& x) {
        e.errore = x.what();
    }
    return e;
}

}  // namespace

// Whatever the number of threads: every element is taken up in element
// order, each writes its own value, and of several failures the first in
// element order comes out once every element has been computed.
TEST(ElementiInOrdine, SameOrderValuesAndFailureWhateverTheThreads) {
    const Long n = 200;
    std::vector<Long> tutti;
    for (Long k = 1; k <= n; ++k) tutti.push_back(k);
    for (const unsigned thread : {2u, 3u, 8u}) {
        const Esito e = Esegui(n, thread, {150, 40});
        EXPECT_EQ(e.ordine, tutti) << thread;
        EXPECT_EQ(e.errore, "elemento 40") << thread;
        EXPECT_EQ(e.valori[39], 39 * 39) << thread;
        EXPECT_EQ(e.valori[41], 41 * 41) << thread;
        EXPECT_EQ(e.valori[200], 200 * 200) << thread;
    }
    // One thread stops at the first failure, as a plain loop does.
    const Esito uno = Esegui(n, 1, {150, 40});
    EXPECT_EQ(uno.errore, "elemento 40");
    EXPECT_EQ(uno.ordine.size(), 39u);
    EXPECT_EQ(Esegui(0, 4, {}).ordine.size(), 0u);
}

// A failure of the in-order step stops the handing out of elements, waits
// for the threads and passes on.
TEST(ElementiInOrdine, FailureOfTheInOrderStepPassesOnAfterTheThreads) {
    std::vector<Long> presi;
    EXPECT_THROW(ElementiInOrdine(
                     1000, 4, [] { return [](Long) {}; },
                     [&](Long k) {
                         presi.push_back(k);
                         if (k == 5) throw std::logic_error("messaggio");
                     }),
                 std::logic_error);
    EXPECT_EQ(presi, (std::vector<Long>{1, 2, 3, 4, 5}));
}
