#include "present/window/cartella_csv.h"

#include <algorithm>
#include <cctype>

namespace vantora::ui {

namespace {

bool Separatore(char c) { return c == '/' || c == '\\'; }

// "C:" at the start of a path.
bool ConUnita(const std::string& p) {
    return p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0])) != 0;
}

// A root written with "/" and without a trailing one beyond the root's own.
std::string Normale(std::string p) {
    std::replace(p.begin(), p.end(), '\\', '/');
    while (p.size() > 1 && p.back() == '/' && !(p.size() == 3 && ConUnita(p))) p.pop_back();
    return p;
}

}  // namespace

ElencoCartelle VociCartellaCsv(const std::string& cartella, const std::vector<VoceCartella>& volumi) {
    ElencoCartelle e;
    std::string radice;
    std::size_t i = 0;
    if (ConUnita(cartella)) {
        radice = cartella.substr(0, 2) + "/";
        i = 2;
    } else if (!cartella.empty() && Separatore(cartella[0])) {
        radice = "/";
    }
    if (!radice.empty()) e.voci.push_back({radice, radice});
    std::string percorso = radice;
    while (i < cartella.size()) {
        while (i < cartella.size() && Separatore(cartella[i])) ++i;
        std::size_t fine = i;
        while (fine < cartella.size() && !Separatore(cartella[fine])) ++fine;
        if (fine == i) break;
        const std::string nome = cartella.substr(i, fine - i);
        if (!percorso.empty() && percorso.back() != '/') percorso += '/';
        percorso += nome;
        e.voci.push_back({percorso, percorso});
        i = fine;
    }
    e.corrente = e.voci.empty() ? -1 : static_cast<int>(e.voci.size()) - 1;
    for (const VoceCartella& v : volumi) {
        const std::string r = Normale(v.percorso);
        const bool presente =
            std::any_of(e.voci.begin(), e.voci.end(), [&r](const VoceCartella& x) { return Normale(x.percorso) == r; });
        if (!presente) e.voci.push_back(v);
    }
    if (e.corrente < 0 && !e.voci.empty()) e.corrente = 0;
    return e;
}

}  // namespace vantora::ui
