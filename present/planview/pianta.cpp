#include "present/planview/pianta.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/model.h"
#include "core/numeric.h"
#include "core/outlines.h"
#include "core/settings.h"
#include "piles/capacity/cap_layout.h"
#include "present/planview/etichette.h"
#include "present/window/stato_finestra.h"
#include "present/planview/stato.h"
#include "present/planview/vista.h"

namespace vantora::pianta {

namespace {

// The view only reads the job: it takes it through these, so that a
// write into it does not compile here.
const Modello& lavoro = Mod;
const Impostazioni& impostazioni = Imp;

double Luminanza(Long c) {
    const auto canale = [](Long v) {
        const double s = static_cast<double>(v & 0xFF) / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canale(c) + 0.7152 * canale(c >> 8) + 0.0722 * canale(c >> 16);
}

double Contrasto(Long a, Long b) {
    const double la = Luminanza(a), lb = Luminanza(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

Long ColoreLeggibile(Long testo, Long fondo) {
    if (Contrasto(testo, fondo) >= 3.0) return testo;
    constexpr Long kNeroTesto = Rgb(0, 0, 0), kBiancoTesto = Rgb(255, 255, 255);
    return Contrasto(kNeroTesto, fondo) >= Contrasto(kBiancoTesto, fondo) ? kNeroTesto : kBiancoTesto;
}

namespace {

constexpr Long kGrigioChiaro = Rgb(192, 192, 192);

// The legends asked for by the overlay of the plan being drawn; none outside
// a plan drawing.
std::vector<std::function<void()>>* LegendeInAttesa = nullptr;

// Keeps the legends asked for during one plan drawing.
class RaccoltaLegende {
public:
    RaccoltaLegende() : precedente_(LegendeInAttesa) { LegendeInAttesa = &legende_; }
    ~RaccoltaLegende() { LegendeInAttesa = precedente_; }
    RaccoltaLegende(const RaccoltaLegende&) = delete;
    RaccoltaLegende& operator=(const RaccoltaLegende&) = delete;
    // Draws the legends kept, in the order they were asked for.
    void Disegna() {
        LegendeInAttesa = precedente_;
        std::vector<std::function<void()>> v;
        v.swap(legende_);
        for (const auto& l : v) l();
        LegendeInAttesa = &legende_;
    }

private:
    std::vector<std::function<void()>>* precedente_;
    std::vector<std::function<void()>> legende_;
};

// The fills that the overlay of the plan being drawn gave its elements, by
// element index; none outside a plan drawing.
std::unordered_map<Long, Long>* RiempimentiInCorso = nullptr;

class RaccoltaRiempimenti {
public:
    RaccoltaRiempimenti() : precedente_(RiempimentiInCorso) { RiempimentiInCorso = &riempimenti_; }
    ~RaccoltaRiempimenti() { RiempimentiInCorso = precedente_; }
    RaccoltaRiempimenti(const RaccoltaRiempimenti&) = delete;
    RaccoltaRiempimenti& operator=(const RaccoltaRiempimenti&) = delete;

private:
    std::unordered_map<Long, Long>* precedente_;
    std::unordered_map<Long, Long> riempimenti_;
};

// The number of element `indice` in `colore`, or, when a result map filled
// the element with a colour too close to it to read (the amber numbers of the
// black background on a yellow band), in black or white, whichever stands
// out from the fill.
Long ColoreNumero(Long indice, Long colore) {
    if (RiempimentiInCorso == nullptr) return colore;
    const auto f = RiempimentiInCorso->find(indice);
    return f == RiempimentiInCorso->end() ? colore : ColoreLeggibile(colore, f->second);
}

bool FlagAttivo(std::size_t k) { return impostazioni.FlagNumerazione[k] == 1; }

PuntoVideo Mappa(double x, double y) { return {XVideo(x), YVideo(y)}; }

PuntoVideo MappaIntera(double x, double y) {
    return {static_cast<double>(Arrotonda(XVideo(x))), static_cast<double>(Arrotonda(YVideo(y)))};
}

// The closed quadrilateral of the four corners, whole pixels.
void Contorno(Superficie& s, const Elemento& el, Long c) {
    thread_local std::vector<PuntoVideo> v(4);
    for (std::size_t k = 0; k < 4; ++k) v[k] = MappaIntera(el.Vertici[k].x, el.Vertici[k].y);
    s.Spezzata(v, c, true);
}

void Segna(Superficie& s, double x, double y, Long colore) { s.Cerchio(XVideo(x), YVideo(y), 2, colore); }

std::string TestoGruppo(const Elemento& el) { return (el.Gruppo >= 0 ? " " : "") + std::to_string(el.Gruppo); }

// The box a label written by TestoInPunto across (x, y) takes on the screen.
struct Riquadro {
    double x0, y0, x1, y1;
};

Riquadro RiquadroInPunto(double x, double y, const std::string& t, double altezza) {
    const CellaEtichetta c = CellaInPunto(t, altezza);
    return {x - c.larghezza / 2, y + c.altezza / 2, x + c.larghezza / 2, y + c.altezza * 1.5};
}

// Two labels meet when their boxes overlap or stand closer than half a
// character side by side (digits that close read as one number) or a pixel
// one above the other.
bool SiIncontrano(const Riquadro& a, const Riquadro& b) {
    constexpr double kAccanto = 3, kSopra = 1;
    return a.x0 < b.x1 + kAccanto && b.x0 < a.x1 + kAccanto && a.y0 < b.y1 + kSopra && b.y0 < a.y1 + kSopra;
}

// The labels of one pile element: the numbers of its piles where they are
// written (pile numbering on), then its own number, its node's number and
// its group number, each placed clear of those placed before it. A label
// keeps the place it has always had when that is clear; otherwise it moves
// up or down, by whole pixels, to the nearest clear place on its own side
// (below the node for the numbers, above it for the group number), or to
// the other side when that is clearly nearer. The node's number equal to
// the element's number
// stands on it, to be written once.
class EtichettePali {
public:
    explicit EtichettePali(const Elemento& el) : x_(XVideo(el.X1)), y_(YVideo(el.Y1)) {
        if (FlagAttivo(2))
            for (const PaloInPianta& p : PaliInPianta(el))
                if (p.numero != 0)
                    occupati_.push_back(RiquadroInPunto(XVideo(p.x), YVideo(p.y) - 14, std::to_string(p.numero), 14));
        const std::string numero = std::to_string(el.Numero), nodo = std::to_string(el.Nodi[0]);
        if (FlagAttivo(1)) numero_ = Colloca(x_, y_, numero, 16, 1);
        if (FlagAttivo(3)) nodo_ = FlagAttivo(1) && nodo == numero ? numero_ : Colloca(x_, y_, nodo, 14, 1);
        if (FlagAttivo(4)) gruppo_ = Colloca(x_ - 2, y_ - 34, TestoGruppo(el), 16, -1);
    }
    PuntoVideo Numero() const { return numero_; }
    PuntoVideo Nodo() const { return nodo_; }
    PuntoVideo Gruppo() const { return gruppo_; }

private:
    // The first clear place by the distance moved, a move against the
    // label's side counting kContro pixels more.
    PuntoVideo Colloca(double x, double y, const std::string& t, double altezza, int verso) {
        if (!std::isfinite(x) || !std::isfinite(y)) return {x, y};
        constexpr int kMassimo = 400, kContro = 24;
        const auto prova = [&](int d) {
            const Riquadro r = RiquadroInPunto(x, y + d, t, altezza);
            if (!Libero(r)) return false;
            occupati_.push_back(r);
            return true;
        };
        for (int k = 0; k <= kMassimo + kContro; ++k) {
            if (k <= kMassimo && prova(verso * k)) return {x, y + verso * k};
            if (k > kContro && prova(-verso * (k - kContro))) return {x, y - verso * (k - kContro)};
        }
        return {x, y};
    }
    bool Libero(const Riquadro& r) const {
        for (const Riquadro& o : occupati_)
            if (SiIncontrano(r, o)) return false;
        return true;
    }
    double x_, y_;
    PuntoVideo numero_{}, nodo_{}, gruppo_{};
    std::vector<Riquadro> occupati_;
};

void NumeroGruppo(const Elemento& el) {
    if (!FlagAttivo(4)) return;
    const PuntoVideo p = EtichettePali(el).Gruppo();
    TestoInPunto(static_cast<Single>(p.x), static_cast<Single>(p.y), 16, 0, TestoGruppo(el), impostazioni.ColoreGruppiPali);
}

bool NodoPlateaValido(Long pos) { return pos >= 1 && pos <= lavoro.NumNodiPlatee && pos <= lavoro.NodiPlatee.limite(); }

void Polilinea(Superficie& s, const std::vector<PuntoVideo>& p, Long c) {
    for (std::size_t k = 0; k < p.size(); ++k) s.Linea(p[k].x, p[k].y, p[(k + 1) % p.size()].x, p[(k + 1) % p.size()].y, c);
}

template <std::size_t N>
std::vector<PuntoVideo> PoligonoPlinto(const Elemento& el, const std::array<OffsetPianta, N>& punti) {
    std::vector<PuntoVideo> v;
    for (const OffsetPianta& o : punti) {
        double x = 0, y = 0;
        RuotaPunto(el.X1, el.Y1, o.dx, o.dy, el.Angolo, x, y);
        v.push_back(Mappa(x, y));
    }
    return v;
}

bool CodicePlinto(const std::string& t) {
    return t == "PLP 4" || t == "PLP 5" || t == "PLP 6" || t == "PLP 7" || t == "PLP 8" || t == "PLP 9" ||
           t == "PLP 10";
}

void Elemento_(Superficie& s, const Elemento& el, Long c, Integer tv) {
    const std::string g = el.Genere();
    if (g == "TRV") {
        const double ax = el.Ingombro[0], ay = el.Ingombro[1], bx = el.Ingombro[2], by = el.Ingombro[3];
        s.ImpostaSpessore(1);
        Contorno(s, el, c);
        s.ImpostaSpessore(2);
        s.Linea(XVideo(el.X1), YVideo(el.Y1), XVideo(ax), YVideo(ay), impostazioni.ColoreTrattiRigidi);
        s.Linea(XVideo(el.X2), YVideo(el.Y2), XVideo(bx), YVideo(by), impostazioni.ColoreTrattiRigidi);
        s.Linea(XVideo(ax), YVideo(ay), XVideo(bx), YVideo(by), c);
        if (tv == 0) {
            Segna(s, ax, ay, impostazioni.ColoreTrattiRigidi);
            Segna(s, bx, by, impostazioni.ColoreTrattiRigidi);
            Segna(s, el.X1, el.Y1, impostazioni.ColoreNodi);
            Segna(s, el.X2, el.Y2, impostazioni.ColoreNodi);
        }
    } else if (g == "PLN") {
        s.ImpostaSpessore(1);
        Contorno(s, el, c);
        const double cx = XVideo(el.XC), cy = YVideo(el.YC);
        s.Rettangolo(cx + 7, cy + 7, cx - 7, cy - 7, c);
        if (tv == 0) {
            s.ImpostaSpessore(2);
            s.Linea(XVideo(el.X1), YVideo(el.Y1), cx, cy, impostazioni.ColoreTrattiRigidi);
            Segna(s, el.XC, el.YC, impostazioni.ColoreTrattiRigidi);
            Segna(s, el.X1, el.Y1, impostazioni.ColoreNodi);
        }
    } else if (g == "PLP") {
        s.ImpostaSpessore(1);
        NumeroGruppo(el);
        DisegnaPlintoSuPali(el, c);
    } else if (g == "PAL") {
        s.ImpostaSpessore(1);
        NumeroGruppo(el);
        s.Cerchio(XVideo(el.X1), YVideo(el.Y1), static_cast<double>(Vista().ScalaFinestra) * el.DiametroPalo / 2, c);
        if (tv == 0) {
            s.ImpostaSpessore(2);
            s.Cerchio(XVideo(el.X1), YVideo(el.Y1), 8, c);
            Segna(s, el.X1, el.Y1, impostazioni.ColoreNodi);
        }
    } else if (g == "PLT") {
        s.ImpostaSpessore(1);
        Contorno(s, el, c);
        if (tv == 0) {
            s.ImpostaSpessore(2);
            for (Long pos : el.Nodi)
                if (NodoPlateaValido(pos)) Segna(s, lavoro.NodiPlatee[pos].X, lavoro.NodiPlatee[pos].Y, impostazioni.ColoreNodi);
        }
    }
}

// The box of an element's corners on the screen (pixels); not a number when
// a corner is not.
struct Estensione {
    double larghezza, altezza;
};

Estensione EstensioneVideo(const Elemento& el) {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (std::size_t k = 0; k < el.Vertici.size(); ++k) {
        const double x = XVideo(el.Vertici[k].x), y = YVideo(el.Vertici[k].y);
        if (!std::isfinite(x) || !std::isfinite(y)) return {NAN, NAN};
        if (k == 0 || x < x0) x0 = x;
        if (k == 0 || x > x1) x1 = x;
        if (k == 0 || y < y0) y0 = y;
        if (k == 0 || y > y1) y1 = y;
    }
    return {x1 - x0, y1 - y0};
}

// The length on the screen (pixels) of the segment between two plan points.
double LunghezzaVideo(double x1, double y1, double x2, double y2) {
    return std::hypot(XVideo(x2) - XVideo(x1), YVideo(y2) - YVideo(y1));
}

// No bound across a beam: its labels lie beside it.
constexpr double kSenzaLimite = std::numeric_limits<double>::max();

// Whether two labels written across points would overlap on the screen. A
// plinth's node number that would fall on its element number (a plinth
// centred on its node) when the two differ is written just below the
// element number, so that both read.
bool SovrappostiInPunto(double x1, double y1, const std::string& t1, double h1, double x2, double y2,
                        const std::string& t2, double h2) {
    const CellaEtichetta a = CellaInPunto(t1, h1), b = CellaInPunto(t2, h2);
    // TestoInPunto centres a text across x and writes it from half its
    // height below y.
    return std::fabs(x1 - x2) * 2 < a.larghezza + b.larghezza &&
           std::fabs((y1 + a.altezza) - (y2 + b.altezza)) * 2 < a.altezza + b.altezza;
}

// The numbers written in one label pass. A number whose label would overlap
// the same digits already written is not written again: a node shared by
// several elements, or the node of a plinth or pile, which carries the
// element's own number (at its centre, a few pixels off the node when the
// plinth is set off from it), would otherwise show the same digits twice,
// one across the other. Where the two would not meet, both are written. An element writing its own number again
// exactly as before (the repeated node of a triangular mat element) draws
// nothing new and is left to do so.
class NumeriScritti {
public:
    void Elemento(Long i) { elemento_ = i; }
    // Writes the number at the point unless it stands there already.
    void Scrivi(Single x, Single y, double altezza, const std::string& t, Long colore) {
        if (Presente(t, x, y, altezza)) return;
        scritti_.push_back({t, x, y, altezza, elemento_});
        TestoInPunto(x, y, altezza, 0, t, colore);
    }

private:
    struct Scritto {
        std::string testo;
        double x, y, altezza;
        Long elemento;
    };
    bool Presente(const std::string& t, double x, double y, double altezza) const {
        for (const Scritto& s : scritti_) {
            if (s.testo != t || !SovrappostiInPunto(s.x, s.y, s.testo, s.altezza, x, y, t, altezza)) continue;
            const bool ripetuto = s.elemento == elemento_ && s.x == x && s.y == y && s.altezza == altezza;
            if (!ripetuto) return true;
        }
        return false;
    }
    Long elemento_ = 0;
    std::vector<Scritto> scritti_;
};

// Numbers and labels are written only where their box fits the element on
// the screen: a dense mesh seen whole keeps its colours readable, and at a
// size where they fit every label is written as before. Beams compare the
// length of the text with their length; plinths and mat elements compare
// the box with that of their corners. Single piles and pile caps keep their
// labels at any size.
void Etichette(Long indice, const Elemento& el, Integer tv, NumeriScritti& scritti) {
    const std::string g = el.Genere();
    const Long coloreNumero = ColoreNumero(indice, impostazioni.ColoreTesti);
    const bool numeri = FlagAttivo(1), nodi = FlagAttivo(3);
    const std::string numero = std::to_string(el.Numero);
    if (g == "TRV") {
        if (numeri && EtichettaEntra(CellaSuSegmento(numero, 16),
                                     LunghezzaVideo(el.Ingombro[0], el.Ingombro[1], el.Ingombro[2], el.Ingombro[3]),
                                     kSenzaLimite))
            TestoSuSegmento(numero, el.Ingombro[0], el.Ingombro[1], el.Ingombro[2], el.Ingombro[3], 16, coloreNumero);
        if (nodi) {
            const double l = LunghezzaVideo(el.X1, el.Y1, el.X2, el.Y2);
            const std::string n1 = std::to_string(el.Nodi[0]), n2 = std::to_string(el.Nodi[1]);
            if (EtichettaEntra(CellaInPunto(n1, 14), l, kSenzaLimite))
                scritti.Scrivi(XVideo(el.X1), YVideo(el.Y1) - 3, 14, n1, impostazioni.ColoreNodi);
            if (EtichettaEntra(CellaInPunto(n2, 14), l, kSenzaLimite))
                scritti.Scrivi(XVideo(el.X2), YVideo(el.Y2) - 3, 14, n2, impostazioni.ColoreNodi);
        }
    } else if (g == "PLN") {
        const Estensione e = EstensioneVideo(el);
        const std::string n1 = std::to_string(el.Nodi[0]);
        const bool numeroScritto = numeri && EtichettaEntra(CellaInPunto(numero, 16), e.larghezza, e.altezza);
        const double xc = XVideo(el.XC), yc = YVideo(el.YC);
        if (numeroScritto) scritti.Scrivi(static_cast<Single>(xc), static_cast<Single>(yc), 16, numero, coloreNumero);
        if (nodi && EtichettaEntra(CellaInPunto(n1, 14), e.larghezza, e.altezza)) {
            double x = XVideo(el.X1), y = YVideo(el.Y1);
            if (numeroScritto && n1 != numero && SovrappostiInPunto(xc, yc, numero, 16, x, y, n1, 14)) {
                x = xc;
                y = yc + 17;
            }
            scritti.Scrivi(static_cast<Single>(x), static_cast<Single>(y), 14, n1, impostazioni.ColoreNodi);
        }
    } else if (g == "PLP" || g == "PAL") {
        const EtichettePali posti(el);
        if (numeri)
            scritti.Scrivi(static_cast<Single>(posti.Numero().x), static_cast<Single>(posti.Numero().y), 16, numero,
                           impostazioni.ColoreTesti);
        if (nodi)
            scritti.Scrivi(static_cast<Single>(posti.Nodo().x), static_cast<Single>(posti.Nodo().y), 14,
                           std::to_string(el.Nodi[0]), impostazioni.ColoreNodi);
    } else if (g == "PLT") {
        const Estensione e = EstensioneVideo(el);
        if (numeri) {
            const bool perMacro = tv == 2 || tv == 4 || tv == 6;
            const std::string t = std::to_string(perMacro ? el.NumMacroPlatea : el.Numero);
            if (EtichettaEntra(CellaInPunto(t, 16), e.larghezza, e.altezza))
                TestoInPunto(XVideo(el.XC), YVideo(el.YC) - 16, 16, 0, t, coloreNumero);
        }
        if (nodi) {
            for (Long pos : el.Nodi) {
                if (!NodoPlateaValido(pos)) continue;
                const NodoPlatea& n = lavoro.NodiPlatee[pos];
                const std::string t = std::to_string(n.Numero);
                if (EtichettaEntra(CellaInPunto(t, 14), e.larghezza, e.altezza))
                    scritti.Scrivi(XVideo(n.X), YVideo(n.Y) - 3, 14, t, impostazioni.ColoreNodi);
            }
        }
    }
}

void ElementoScelto(Integer tv) {
    const Long voce = StatoPianta().VoceComboX;
    if (tv == 3 || tv == 5 || tv == 7) {
        if (voce < 1 || voce > lavoro.NumeroMacroElementi || static_cast<std::size_t>(voce) >= lavoro.ElencoMacroElementi.size())
            return;
        const Long e = lavoro.ElencoMacroElementi[static_cast<std::size_t>(voce)];
        if (!ElementoValido(e)) return;
        if (lavoro.Elementi[e].Genere() == "PLT") {
            const Long macro = lavoro.Elementi[e].NumMacroPlatea;
            for (Long i = 1; ElementoValido(i); ++i)
                if (lavoro.Elementi[i].NumMacroPlatea == macro) ColoraElemento(i, kGrigioChiaro);
        } else {
            ColoraElemento(e, kGrigioChiaro);
        }
    } else {
        if (voce < 1 || voce > lavoro.NumeroElementiPali || static_cast<std::size_t>(voce) >= lavoro.ElencoElementiPali.size())
            return;
        ColoraElemento(lavoro.ElencoElementiPali[static_cast<std::size_t>(voce)], kGrigioChiaro);
    }
}

}  // namespace

Long ColoreSelezione(Long selezionato) {
    switch (selezionato) {
        case 1: return impostazioni.ColoreSelezionati;
        case -2: return impostazioni.ColoreEvidenziati;
        case 2: return impostazioni.ColoreSelezionatiEvidenziati;
        default: return impostazioni.ColoreElementi;
    }
}

std::vector<PaloInPianta> PaliInPianta(const Elemento& el) {
    std::vector<PaloInPianta> v;
    const std::string t = el.Tipo.rifilato();
    if (!CodicePlinto(t)) return v;
    const std::vector<PosizionePalo> pos = PosizioniDisposizione(t, el.InterasseX, el.InterasseY);
    const bool centroSenzaNumero = t == "PLP 4" || t == "PLP 8";
    for (std::size_t k = 0; k < pos.size(); ++k) {
        PaloInPianta p;
        p.numero = static_cast<Integer>(k + 1);
        if (k == 0 && centroSenzaNumero) {
            p.numero = 0;
            p.x = el.X1;
            p.y = el.Y1;
        } else {
            RuotaPunto(el.X1, el.Y1, pos[k].X, pos[k].Y, el.Angolo, p.x, p.y);
        }
        v.push_back(p);
    }
    return v;
}

void DisegnaPalo(Integer numero, double x, double y, Single diametro, Long colore) {
    Superficie* s = Picture1();
    if (!s) return;
    const double px = XVideo(x), py = YVideo(y);
    s->Cerchio(px, py, static_cast<double>(Vista().ScalaFinestra) * diametro / 2, colore);
    if (FlagAttivo(2)) TestoInPunto(static_cast<Single>(px), static_cast<Single>(py - 14), 14, 0, std::to_string(numero), impostazioni.ColoreNodi);
}

void DisegnaPlintoSuPali(const Elemento& el, Long c) {
    Superficie* s = Picture1();
    if (!s) return;
    const std::string t = el.Tipo.rifilato();
    if (CodicePlinto(t)) {
        s->ImpostaSpessore(1);
        if (t == "PLP 6")
            Polilinea(*s, PoligonoPlinto(el, EsagonoPlp6(el.InterasseX, el.DistanzaBordo)), c);
        else if (t == "PLP 9")
            Polilinea(*s, PoligonoPlinto(el, PentagonoPlp9(el.InterasseX, el.DistanzaBordo)), c);
        else
            Contorno(*s, el, c);
        for (const PaloInPianta& p : PaliInPianta(el)) {
            if (p.numero == 0)
                s->Cerchio(XVideo(p.x), YVideo(p.y), static_cast<double>(Vista().ScalaFinestra) * el.DiametroPalo / 2, c);
            else
                DisegnaPalo(p.numero, p.x, p.y, el.DiametroPalo, c);
        }
    }
    if (ui::StatoFinestra().TipoVista == 0) {
        const double x = XVideo(el.X1), y = YVideo(el.Y1);
        s->ImpostaSpessore(2);
        s->Linea(x - 10, y, x, y + 10, c);
        s->Linea(x, y + 10, x + 10, y, c);
        s->Linea(x + 10, y, x, y - 10, c);
        s->Linea(x, y - 10, x - 10, y, c);
        s->Cerchio(x, y, 2, impostazioni.ColoreNodi);
    }
}

void ColoraElemento(Long indice, Long colore) {
    Superficie* s = Picture1();
    if (!s || !ElementoValido(indice)) return;
    const Elemento& el = lavoro.Elementi[indice];
    if (RiempimentiInCorso != nullptr) (*RiempimentiInCorso)[indice] = colore;
    s->ImpostaColoreRiempimento(colore);
    s->ImpostaColorePrimoPiano(colore);
    s->ImpostaStileRiempimento(kRiempimentoPieno);
    const std::string g = el.Genere();
    if (g == "TRV" || g == "PLN" || g == "PLT") {
        std::vector<PuntoVideo> v;
        for (const PuntoPiano& p : el.Vertici) v.push_back(MappaIntera(p.x, p.y));
        s->Poligono(v, colore);
    } else if (g == "PLP") {
        for (const PaloInPianta& p : PaliInPianta(el)) {
            if (p.numero == 0)
                s->Cerchio(XVideo(p.x), YVideo(p.y), static_cast<double>(Vista().ScalaFinestra) * el.DiametroPalo / 2, colore);
            else
                DisegnaPalo(p.numero, p.x, p.y, el.DiametroPalo, colore);
        }
    } else if (g == "PAL") {
        s->Cerchio(XVideo(el.X1), YVideo(el.Y1), static_cast<double>(Vista().ScalaFinestra) * el.DiametroPalo / 2, colore);
    }
    s->ImpostaStileRiempimento(kRiempimentoTrasparente);
}

void DisegnaLegenda(const std::function<void()>& legenda) {
    if (!legenda) return;
    if (LegendeInAttesa)
        LegendeInAttesa->push_back(legenda);
    else
        legenda();
}

void DisegnaPianta() {
    Superficie* s = Picture1();
    if (!s) return;
    RaccoltaLegende legende;
    const RaccoltaRiempimenti riempimenti;
    const Integer tv = ui::StatoFinestra().TipoVista;
    s->ImpostaPersistente(true);
    s->Pulisci();
    if (tv == 3 || tv == 5 || tv == 7 || tv == 23 || tv == 25 || tv == 33 || tv == 35)
        ElementoScelto(tv);
    else if (tv >= 1 && tv <= 35 && AzioniPianta().DisegnaSovrapposizione)
        AzioniPianta().DisegnaSovrapposizione(tv);
    s->ImpostaStileRiempimento(kRiempimentoTrasparente);
    const Long n = std::min<Long>(lavoro.NumElementi, lavoro.Elementi.limite());
    for (Long i = 1; i <= n; ++i) {
        const Elemento& el = lavoro.Elementi[i];
        Elemento_(*s, el, ColoreSelezione(el.Selezionato), tv);
    }
    if (FlagAttivo(1) || FlagAttivo(3)) {
        NumeriScritti scritti;
        for (Long i = 1; i <= n; ++i) {
            scritti.Elemento(i);
            Etichette(i, lavoro.Elementi[i], tv, scritti);
        }
    }
    legende.Disegna();
    s->ImpostaPersistente(false);
}

}  // namespace vantora::pianta
