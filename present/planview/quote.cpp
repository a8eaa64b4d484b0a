#include "present/planview/quote.h"

#include <cmath>
#include <cstdio>

#include "core/model.h"
#include "present/planview/pianta.h"

namespace vantora::pianta {

namespace {

// The list of levels only reads the job: it takes it through this, so
// that a write into it does not compile there. The selection by level is a
// command and selects through Mod.
const Modello& lavoro = Mod;

bool StessaQuota(Single a, Single b) { return std::fabs(a - b) < 0.00001f; }

}  // namespace

std::vector<Single> QuoteDistinte() {
    std::vector<Single> q;
    const Long n = std::min<Long>(lavoro.NumElementi, lavoro.Elementi.limite());
    if (n < 1) return q;
    q.push_back(lavoro.Elementi[1].QuotaBase);
    for (Long i = 2; i <= n; ++i) {
        const Single livello = lavoro.Elementi[i].QuotaBase;
        bool doppia = false;
        for (Single e : q)
            if (StessaQuota(e, livello)) {
                doppia = true;
                break;
            }
        if (!doppia) q.push_back(livello);
    }
    return q;
}

std::string TestoQuota(Single quota, char separatore) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(quota));
    std::string t = buf;
    for (char& c : t)
        if (c == '.') c = separatore;
    return "base fondazione = " + t;
}

void SelezionaQuota(const std::vector<Single>& quote, int i) {
    if (quote.empty()) return;
    if (i < 0 || static_cast<std::size_t>(i) >= quote.size()) i = 0;
    const Single q = quote[static_cast<std::size_t>(i)];
    // A command: it selects, in the model.
    const Long n = std::min<Long>(Mod.NumElementi, Mod.Elementi.limite());
    for (Long k = 1; k <= n; ++k)
        if (StessaQuota(q, Mod.Elementi[k].QuotaBase)) Mod.Elementi[k].Selezionato = 1;
    DisegnaPianta();
}

}  // namespace vantora::pianta
