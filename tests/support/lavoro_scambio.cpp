#include "tests/support/lavoro_scambio.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace vantora::test {
namespace fs = std::filesystem;

// --- Pieces and items --------------------------------------------------------

std::size_t Pezzo::Voci() const {
    std::size_t n = 0;
    for (const RigaScambio& r : righe)
        if (!r.saltata) n += r.voci.size();
    return n;
}

std::string& Pezzo::operator[](std::size_t n) {
    for (RigaScambio& r : righe) {
        if (r.saltata) continue;
        if (n < r.voci.size()) return r.voci[n];
        n -= r.voci.size();
    }
    throw std::out_of_range("item beyond the record");
}

const std::string& Pezzo::operator[](std::size_t n) const { return const_cast<Pezzo&>(*this)[n]; }

namespace {

// The text of an item without its quotes and the blanks around it.
std::string Testo(const std::string& voce) {
    std::string t = voce;
    const auto fuori = [](char c) { return c == ' ' || c == '\t'; };
    while (!t.empty() && fuori(t.front())) t.erase(t.begin());
    while (!t.empty() && fuori(t.back())) t.pop_back();
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
    return t;
}

double Numero(const std::string& voce) {
    const std::string t = Testo(voce);
    if (t.empty()) return 0;
    const char* inizio = t.data() + (t.front() == '+' ? 1 : 0);
    double v = 0;
    const auto [p, ec] = std::from_chars(inizio, t.data() + t.size(), v);
    if (ec != std::errc() || p != t.data() + t.size()) throw std::runtime_error("not a number: " + voce);
    return v;
}

long Intero(const std::string& voce) { return static_cast<long>(Numero(voce)); }

// The shortest fixed text that reads back as `v`.
std::string TestoDi(double v) {
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed);
    return std::string(b, r.ptr);
}

// The opposite of a number, by its text: nothing is rounded.
void Opposto(std::string& voce) {
    if (Numero(voce) == 0) return;
    std::string t = Testo(voce);
    if (t.front() == '-')
        t.erase(t.begin());
    else if (t.front() == '+')
        t.front() = '-';
    else
        t.insert(t.begin(), '-');
    voce = t;
}

void Somma(std::string& voce, double d) {
    if (d != 0) voce = TestoDi(Numero(voce) + d);
}

void Mappa(std::string& voce, const std::map<long, long>& mappa) {
    const auto it = mappa.find(Intero(voce));
    if (it != mappa.end()) voce = std::to_string(it->second);
}

// The items of a line: separated by commas outside double quotes.
std::vector<std::string> DividiVoci(const std::string& riga) {
    std::vector<std::string> voci(1);
    bool virgolette = false;
    for (const char c : riga) {
        if (c == '"') virgolette = !virgolette;
        if (c == ',' && !virgolette)
            voci.emplace_back();
        else
            voci.back() += c;
    }
    return voci;
}

// The lines of a text ended by CR LF (the last may lack it).
std::vector<std::string> Righe(const std::string& testo, const fs::path& file) {
    std::vector<std::string> righe;
    std::size_t da = 0;
    while (da < testo.size()) {
        const std::size_t fine = testo.find("\r\n", da);
        if (fine == std::string::npos) {
            righe.push_back(testo.substr(da));
            break;
        }
        righe.push_back(testo.substr(da, fine - da));
        da = fine + 2;
    }
    if (righe.empty()) throw std::runtime_error(file.string() + ": empty");
    return righe;
}

std::string LeggiFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error(p.string() + ": cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Walks the items of "geot.geo" as its reader does, and cuts the lines into
// pieces at the bounds of the records.
class Cursore {
public:
    Cursore(const std::string& testo, fs::path file) : file_(std::move(file)) {
        for (const std::string& r : Righe(testo, file_)) righe_.push_back({DividiVoci(r), false});
    }

    const std::string& Voce() {
        if (v_ == righe_[r_].voci.size()) {
            ++r_;
            v_ = 0;
        }
        if (r_ >= righe_.size()) Errore("the file ends inside a record");
        return righe_[r_].voci[v_++];
    }
    void Voci(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) (void)Voce();
    }
    // The next line, not read.
    void Salta() {
        if (v_ == righe_[r_].voci.size() && v_ != 0) {
            ++r_;
            v_ = 0;
        }
        if (r_ >= righe_.size() || v_ != 0) Errore("a skipped line is not a whole line");
        RigaScambio& r = righe_[r_];
        std::string intera;
        for (std::size_t i = 0; i < r.voci.size(); ++i) intera += (i ? "," : "") + r.voci[i];
        r = {{intera}, true};
        v_ = 1;
    }
    void Inizia() {
        if (r_ < righe_.size() && v_ == righe_[r_].voci.size() && v_ != 0) {
            ++r_;
            v_ = 0;
        }
        if (v_ != 0) Errore("a record does not begin a line");
        inizio_ = r_;
    }
    Pezzo Chiudi() {
        if (r_ >= righe_.size() || v_ != righe_[r_].voci.size()) Errore("a record does not end its line");
        Pezzo p;
        p.righe.assign(righe_.begin() + static_cast<std::ptrdiff_t>(inizio_),
                       righe_.begin() + static_cast<std::ptrdiff_t>(r_) + 1);
        ++r_;
        v_ = 0;
        return p;
    }
    bool Finito() const {
        return r_ >= righe_.size() || (r_ + 1 == righe_.size() && righe_[r_].voci == std::vector<std::string>{""});
    }
    [[noreturn]] void Errore(const std::string& cosa) const {
        throw std::runtime_error(file_.string() + ", line " + std::to_string(r_ + 1) + ": " + cosa);
    }

private:
    fs::path file_;
    std::vector<RigaScambio> righe_;
    std::size_t r_ = 0, v_ = 0, inizio_ = 0;
};

// Items of the head of a plinth record (the ignored item first).
std::size_t VociPlinto(int tipo) { return 11 + 9 + (tipo == 2 ? 3 : 0) + 3 + 3 + 2; }
// Position of the angle of a plinth record.
std::size_t AngoloPlinto(int tipo) { return 11 + 9 + (tipo == 2 ? 3 : 0) + 3 + 3 + 1; }
// Position of the y offset of a plinth record.
std::size_t OffsetYPlinto(int tipo) { return 11 + 9 + (tipo == 2 ? 3 : 0) + 2; }
// Items of rows 3 to 6 of a pile record, before its row of modulus and angle.
std::size_t PrimaDelModulo(int tipo) {
    std::size_t n = 11 + 3;
    if (tipo >= 4) n += 3;
    if (tipo == 5 || tipo == 6 || tipo == 9) n += 2;
    if (tipo == 7 || tipo == 8 || tipo == 10) n += 3;
    return n + 3;
}
bool PaloConAngolo(int tipo) { return tipo >= 5 && tipo <= 10; }
std::size_t VociPalo(int tipo) {
    return PrimaDelModulo(tipo) + (PaloConAngolo(tipo) ? 5 : 4) + 3 + 4 + 8 + 9 + 1 + 1 + 3 + 3 + 3 + 24 + 7 + 3 + 26;
}

}  // namespace

long RecordGeot::Numero() const { return Intero(testa[Trave() ? 0 : 1]); }

long StratigrafiaStra::Id() const { return Intero(testa.at(0)); }

// --- Reading and writing -----------------------------------------------------

LavoroScambio LavoroScambio::Leggi(const fs::path& cartella) {
    LavoroScambio l;
    const fs::path pg = cartella / "geot.geo";
    Cursore c(LeggiFile(pg), pg);

    c.Inizia();
    const std::string testa = Testo(c.Voce());
    const double versione = testa.size() > 8 ? std::atof(testa.substr(8, 7).c_str()) : 0;
    c.Voci(2);
    const long nc = Intero(c.Voce());
    c.Voci(5);
    if (versione > 3) {
        for (int i = 0; i < 5; ++i) c.Salta();
        c.Voci(2 + 1 + 5 + 4 + 4);
    }
    if (versione >= 5) c.Voci(2);  // an item, then GammaRD
    c.Voci(2);
    l.geot.intestazione = c.Chiudi();

    const auto combinazioni = [&](RecordGeot& r, bool trave) {
        for (long j = 0; j < nc; ++j) {
            c.Inizia();
            if (trave) {
                c.Voci(3 + 5 + 2);
                const long np = Intero(c.Voce());
                c.Voci(static_cast<std::size_t>(4 * np));
            } else {
                c.Voci(11);
            }
            r.combinazioni.push_back(c.Chiudi());
        }
    };

    for (;;) {
        c.Inizia();
        if (Testo(c.Voce()) == "TRAVI FINE") {
            c.Voci(2);
            l.geot.dopoTravi = c.Chiudi();
            break;
        }
        c.Voci(18);
        RecordGeot r;
        r.testa = c.Chiudi();
        combinazioni(r, true);
        l.geot.travi.push_back(std::move(r));
    }
    for (;;) {
        c.Inizia();
        if (Testo(c.Voce()) == "PLINTI FINE") {
            c.Salta();
            c.Voci(2);
            l.geot.dopoPlinti = c.Chiudi();
            break;
        }
        c.Voci(9);
        const std::string& tipo = c.Voce();
        RecordGeot r;
        r.tipo = static_cast<int>(Intero(tipo));
        if (r.tipo < 1 || r.tipo > 10) c.Errore("kind " + tipo + " is not a plinth, a pile or a pile cap");
        c.Voci((r.Plinto() ? VociPlinto(r.tipo) : VociPalo(r.tipo)) - 11);
        r.testa = c.Chiudi();
        combinazioni(r, false);
        l.geot.plinti.push_back(std::move(r));
    }
    const long nn = Intero(l.geot.dopoPlinti[1]);
    const long ns = Intero(l.geot.dopoPlinti[2]);
    if (nn > 0 && ns > 0) {
        for (long i = 0; i < nn; ++i) {
            NodoGeot n;
            c.Inizia();
            c.Voci(4);
            n.testa = c.Chiudi();
            for (long j = 0; j < nc; ++j) {
                c.Inizia();
                c.Voci(6);
                n.carichi.push_back(c.Chiudi());
            }
            l.geot.nodi.push_back(std::move(n));
        }
        for (long i = 0; i < ns; ++i) {
            c.Inizia();
            c.Voci(10);
            l.geot.gusci.push_back(c.Chiudi());
        }
    }
    c.Inizia();
    c.Salta();
    l.geot.chiusura = c.Chiudi();
    if (!c.Finito()) c.Errore("lines after the closing line");

    // stra.geo: the settings block, then the stratigraphy block.
    const fs::path ps = cartella / "stra.geo";
    const std::vector<std::string> righe = Righe(LeggiFile(ps), ps);
    std::size_t i = 0;
    const auto riga = [&]() -> const std::string& {
        if (i >= righe.size()) throw std::runtime_error(ps.string() + ": the file ends inside a stratigraphy");
        return righe[i++];
    };
    for (;;) {
        l.stra.impostazioni.push_back(riga());
        if (l.stra.impostazioni.back() == "// STRATIGRAFIA //") break;
    }
    const long quante = Intero(riga());
    l.stra.maxId = Intero(riga());
    for (long s = 0; s < quante; ++s) {
        StratigrafiaStra st;
        for (int k = 0; k < 5; ++k) st.testa.push_back(riga());
        const long strati = Intero(st.testa[3]);
        const long terreni = Intero(st.testa[4]);
        for (long k = 0; k < strati; ++k) {
            st.strati.emplace_back();
            for (int q = 0; q < 28; ++q) st.strati.back().push_back(riga());
        }
        for (long k = 0; k < terreni; ++k) {
            st.terreni.emplace_back();
            for (int q = 0; q < 26; ++q) st.terreni.back().push_back(riga());
        }
        l.stra.stratigrafie.push_back(std::move(st));
    }
    if (i != righe.size() && !(i + 1 == righe.size() && righe[i].empty()))
        throw std::runtime_error(ps.string() + ", line " + std::to_string(i + 1) + ": lines after the stratigraphies");
    return l;
}

namespace {

void Aggiungi(std::string& testo, const Pezzo& p) {
    for (const RigaScambio& r : p.righe) {
        for (std::size_t i = 0; i < r.voci.size(); ++i) testo += (i ? "," : "") + r.voci[i];
        testo += "\r\n";
    }
}

std::string IntStra(long v) { return (v >= 0 ? " " : "") + std::to_string(v) + " "; }

}  // namespace

std::string LavoroScambio::TestoGeot() const {
    Geot g = geot;
    g.intestazione[g.intestazione.Voci() - 1] = std::to_string(g.travi.size());
    g.dopoTravi[2] = std::to_string(g.plinti.size());
    g.dopoPlinti[1] = std::to_string(g.nodi.size());
    g.dopoPlinti[2] = std::to_string(g.gusci.size());
    std::string t;
    Aggiungi(t, g.intestazione);
    for (const RecordGeot& r : g.travi) {
        Aggiungi(t, r.testa);
        for (const Pezzo& c : r.combinazioni) Aggiungi(t, c);
    }
    Aggiungi(t, g.dopoTravi);
    for (const RecordGeot& r : g.plinti) {
        Aggiungi(t, r.testa);
        for (const Pezzo& c : r.combinazioni) Aggiungi(t, c);
    }
    Aggiungi(t, g.dopoPlinti);
    for (const NodoGeot& n : g.nodi) {
        Aggiungi(t, n.testa);
        for (const Pezzo& c : n.carichi) Aggiungi(t, c);
    }
    for (const Pezzo& s : g.gusci) Aggiungi(t, s);
    Aggiungi(t, g.chiusura);
    return t;
}

std::string LavoroScambio::TestoStra() const {
    std::string t;
    const auto r = [&t](const std::string& riga) { t += riga + "\r\n"; };
    for (const std::string& s : stra.impostazioni) r(s);
    r(IntStra(static_cast<long>(stra.stratigrafie.size())));
    r(IntStra(stra.maxId));
    for (const StratigrafiaStra& s : stra.stratigrafie) {
        for (const std::string& x : s.testa) r(x);
        for (const auto& blocco : s.strati)
            for (const std::string& x : blocco) r(x);
        for (const auto& blocco : s.terreni)
            for (const std::string& x : blocco) r(x);
    }
    return t;
}

void LavoroScambio::Scrivi(const fs::path& cartella) const {
    fs::create_directories(cartella);
    for (const auto& [nome, testo] : {std::pair{"geot.geo", TestoGeot()}, std::pair{"stra.geo", TestoStra()}}) {
        std::ofstream out(cartella / nome, std::ios::binary | std::ios::trunc);
        out << testo;
        if (!out) throw std::runtime_error((cartella / nome).string() + ": cannot be written");
    }
}

// --- Motions of the plan -----------------------------------------------------

namespace {

// A point: turned, then moved.
void Punto(Giro g, std::string& x, std::string& y, double dx, double dy) {
    switch (g) {
        case Giro::Nessuno:
            break;
        case Giro::Quarto: {
            std::string nx = y;
            Opposto(nx);
            y = x;
            x = nx;
            break;
        }
        case Giro::Mezzo:
            Opposto(x);
            Opposto(y);
            break;
        case Giro::Specchio:
            Opposto(y);
            break;
    }
    Somma(x, dx);
    Somma(y, dy);
}

// A plan vector (a force, a displacement).
void Vettore(Giro g, std::string& x, std::string& y) { Punto(g, x, y, 0, 0); }

// A moment vector: an axial vector takes the mirror with the opposite sign.
void Momento(Giro g, std::string& mx, std::string& my, std::string& mz) {
    Vettore(g, mx, my);
    if (g == Giro::Specchio) {
        Opposto(mx);
        Opposto(my);
        Opposto(mz);
    }
}

// The angle of a record with its own axes: turned with the plan; a mirror
// gives the opposite angle.
void Angolo(Giro g, std::string& a) {
    if (g == Giro::Quarto) Somma(a, 90);
    if (g == Giro::Mezzo) Somma(a, 180);
    if (g == Giro::Specchio) Opposto(a);
}

// The actions of a block in the record's own axes, its y axis reversed.
void AssiYRovesciati(Pezzo& c) {
    Opposto(c[4]);  // Fy
    Opposto(c[6]);  // Mx
    Opposto(c[8]);  // Mz
}

}  // namespace

void MuoviInPianta(LavoroScambio& lavoro, Giro giro, double dx, double dy) {
    for (RecordGeot& r : lavoro.geot.travi) {
        Pezzo& t = r.testa;
        Punto(giro, t[4], t[5], dx, dy);
        Punto(giro, t[7], t[8], dx, dy);
        // The extent: two opposite corners, written as least and greatest.
        Punto(giro, t[10], t[11], dx, dy);
        Punto(giro, t[12], t[13], dx, dy);
        if (Numero(t[10]) > Numero(t[12])) std::swap(t[10], t[12]);
        if (Numero(t[11]) > Numero(t[13])) std::swap(t[11], t[13]);
        if (giro != Giro::Specchio) continue;
        for (Pezzo& c : r.combinazioni) {
            Opposto(c[3]);  // EccB
            Opposto(c[5]);  // TB
            const long np = Intero(c[10]);
            for (long k = 0; k < np; ++k)
                std::swap(c[12 + 4 * static_cast<std::size_t>(k)], c[14 + 4 * static_cast<std::size_t>(k)]);
        }
    }
    for (RecordGeot& r : lavoro.geot.plinti) {
        Pezzo& t = r.testa;
        Punto(giro, t[4], t[6], dx, dy);
        if (r.Plinto() || PaloConAngolo(r.tipo)) {
            Angolo(giro, t[r.Plinto() ? AngoloPlinto(r.tipo) : PrimaDelModulo(r.tipo) + 2]);
            if (giro != Giro::Specchio) continue;
            if (r.Plinto()) Opposto(t[OffsetYPlinto(r.tipo)]);
            for (Pezzo& c : r.combinazioni) AssiYRovesciati(c);
        } else {
            for (Pezzo& c : r.combinazioni) {
                Vettore(giro, c[3], c[4]);
                Momento(giro, c[6], c[7], c[8]);
            }
        }
    }
    for (NodoGeot& n : lavoro.geot.nodi) {
        Punto(giro, n.testa[1], n.testa[2], dx, dy);
        for (Pezzo& c : n.carichi) Vettore(giro, c[3], c[4]);
    }
}

// --- Orders and numbers ------------------------------------------------------

namespace {

template <typename T>
void Ordina(std::vector<T>& v, const std::vector<std::size_t>& ordine) {
    std::vector<std::size_t> controllo = ordine;
    std::sort(controllo.begin(), controllo.end());
    std::vector<std::size_t> tutte(v.size());
    std::iota(tutte.begin(), tutte.end(), std::size_t{0});
    if (controllo != tutte) throw std::invalid_argument("not an order of the records");
    std::vector<T> nuovo;
    for (const std::size_t i : ordine) nuovo.push_back(v[i]);
    v = std::move(nuovo);
}

}  // namespace

void OrdinaTravi(LavoroScambio& lavoro, const std::vector<std::size_t>& ordine) { Ordina(lavoro.geot.travi, ordine); }
void OrdinaPlinti(LavoroScambio& lavoro, const std::vector<std::size_t>& ordine) { Ordina(lavoro.geot.plinti, ordine); }
void OrdinaNodi(LavoroScambio& lavoro, const std::vector<std::size_t>& ordine) { Ordina(lavoro.geot.nodi, ordine); }
void OrdinaGusci(LavoroScambio& lavoro, const std::vector<std::size_t>& ordine) { Ordina(lavoro.geot.gusci, ordine); }

void OrdinaCombinazioni(LavoroScambio& lavoro, const std::vector<std::size_t>& ordine) {
    for (RecordGeot& r : lavoro.geot.travi) Ordina(r.combinazioni, ordine);
    for (RecordGeot& r : lavoro.geot.plinti) Ordina(r.combinazioni, ordine);
    for (NodoGeot& n : lavoro.geot.nodi) Ordina(n.carichi, ordine);
}

void RinumeraCombinazioni(LavoroScambio& lavoro, const std::map<long, long>& numeri) {
    for (RecordGeot& r : lavoro.geot.travi)
        for (Pezzo& c : r.combinazioni) Mappa(c[0], numeri);
    for (RecordGeot& r : lavoro.geot.plinti)
        for (Pezzo& c : r.combinazioni) Mappa(c[0], numeri);
    for (NodoGeot& n : lavoro.geot.nodi)
        for (Pezzo& c : n.carichi) Mappa(c[0], numeri);
}

void RinumeraElementi(LavoroScambio& lavoro, const std::map<long, long>& elementi, const std::map<long, long>& nodi) {
    for (RecordGeot& r : lavoro.geot.travi) {
        Mappa(r.testa[0], elementi);
        Mappa(r.testa[1], nodi);
        Mappa(r.testa[2], nodi);
    }
    for (RecordGeot& r : lavoro.geot.plinti) Mappa(r.testa[1], elementi);
    for (NodoGeot& n : lavoro.geot.nodi) Mappa(n.testa[0], nodi);
    for (Pezzo& s : lavoro.geot.gusci) {
        Mappa(s[0], elementi);
        for (std::size_t k = 2; k <= 5; ++k) Mappa(s[k], nodi);
    }
}

void OrdinaStratigrafie(LavoroScambio& lavoro, const std::vector<std::size_t>& ordine) {
    Ordina(lavoro.stra.stratigrafie, ordine);
}

void RinumeraStratigrafie(LavoroScambio& lavoro, const std::map<long, long>& id) {
    long massimo = 0;
    for (StratigrafiaStra& s : lavoro.stra.stratigrafie) {
        const auto it = id.find(s.Id());
        if (it != id.end()) s.testa[0] = IntStra(it->second);
        massimo = std::max(massimo, s.Id());
    }
    lavoro.stra.maxId = massimo;
    for (RecordGeot& r : lavoro.geot.travi) Mappa(r.testa[3], id);
    for (RecordGeot& r : lavoro.geot.plinti) Mappa(r.testa[2], id);
    for (Pezzo& s : lavoro.geot.gusci) Mappa(s[7], id);
}

void InvertiTerreni(LavoroScambio& lavoro) {
    for (StratigrafiaStra& s : lavoro.stra.stratigrafie) std::reverse(s.terreni.begin(), s.terreni.end());
}

void CopiaLontano(LavoroScambio& lavoro, long scarto, double dx, double dy) {
    LavoroScambio copia = lavoro;
    std::map<long, long> elementi, nodi;
    const auto piu = [scarto](std::map<long, long>& m, long v) { m[v] = v + scarto; };
    for (const RecordGeot& r : copia.geot.travi) {
        piu(elementi, r.Numero());
        piu(nodi, Intero(r.testa[1]));
        piu(nodi, Intero(r.testa[2]));
    }
    for (const RecordGeot& r : copia.geot.plinti) piu(elementi, r.Numero());
    for (const NodoGeot& n : copia.geot.nodi) piu(nodi, Intero(n.testa[0]));
    for (const Pezzo& s : copia.geot.gusci) piu(elementi, Intero(s[0]));
    RinumeraElementi(copia, elementi, nodi);
    for (Pezzo& s : copia.geot.gusci) Somma(s[1], static_cast<double>(scarto));  // its own mat
    MuoviInPianta(copia, Giro::Nessuno, dx, dy);
    const auto accoda = [](auto& a, const auto& b) { a.insert(a.end(), b.begin(), b.end()); };
    accoda(lavoro.geot.travi, copia.geot.travi);
    accoda(lavoro.geot.plinti, copia.geot.plinti);
    accoda(lavoro.geot.nodi, copia.geot.nodi);
    accoda(lavoro.geot.gusci, copia.geot.gusci);
}

std::vector<std::size_t> Inverso(std::size_t n) {
    std::vector<std::size_t> v(n);
    std::iota(v.rbegin(), v.rend(), std::size_t{0});
    return v;
}

std::vector<std::size_t> Rimescolato(std::size_t n) {
    // Fisher-Yates driven by a fixed linear congruential sequence: the same
    // order on every machine and library.
    std::vector<std::size_t> v(n);
    std::iota(v.begin(), v.end(), std::size_t{0});
    std::uint64_t x = 0x9E3779B97F4A7C15ull;
    for (std::size_t i = n; i > 1; --i) {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        std::swap(v[i - 1], v[static_cast<std::size_t>((x >> 33) % i)]);
    }
    if (n > 2 && (v == Inverso(n) || std::is_sorted(v.begin(), v.end())))
        std::rotate(v.begin(), v.begin() + 1, v.end());
    return v;
}

}  // namespace vantora::test
