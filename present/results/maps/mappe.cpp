#include "present/results/maps/mappe.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "core/model.h"
#include "core/numtext.h"
#include "core/results.h"
#include "core/settings.h"
#include "piles/capacity/pile_records.h"
#include "present/planview/pianta.h"
#include "present/planview/stato.h"
#include "present/planview/superficie.h"
#include "present/planview/vista.h"
#include "present/results/maps/fasce.h"
#include "report/results_text/scala_colori.h"

namespace vantora {
namespace {

// The view only reads the job: it takes it through these, so that a
// write into it does not compile here.
const Modello& lavoro = Mod;
const Impostazioni& impostazioni = Imp;
const Risultati& risultati = Ris;

using pianta::Picture1;
using pianta::Rgb;
using pianta::Superficie;

constexpr Long kGrigio = Rgb(128, 128, 128);         // QBColor(8)
constexpr Long kCianoChiaro = Rgb(0, 255, 255);     // QBColor(11)
constexpr Long kRossoChiaro = Rgb(255, 0, 0);       // QBColor(12)
constexpr Long kNero = Rgb(0, 0, 0);
constexpr Long kBianco = Rgb(255, 255, 255);

// Height of the legend texts in pixels: a plain 9-point face fits the
// 18-pixel pitch of the boxes.
constexpr int kAltezzaTesto = 13;
constexpr int kAltezzaTestoMinima = 9;  // the smallest legend cell still read at a glance

// The legend's ground: from this many pixels left of the picture's right
// edge, down past the last value text (and past the " N.C." box).
constexpr double kMargineLegenda = 107;
constexpr double kFondoLegenda = 232;
constexpr double kFondoLegendaNC = 254;
constexpr double kFondoLegendaSoloNC = 60;

bool ElementoEsiste(Long i) { return pianta::ElementoValido(i); }

std::vector<Long> Elenco(const std::vector<Long>& v, Long numero) {
    std::vector<Long> r;
    const Long n = std::min<Long>(numero, static_cast<Long>(v.size()) - 1);
    for (Long k = 1; k <= n; ++k)
        if (ElementoEsiste(v[static_cast<std::size_t>(k)])) r.push_back(v[static_cast<std::size_t>(k)]);
    return r;
}

// The elements of every mat, grouped once per map (element order).
std::map<Long, std::vector<Long>> ElementiPerPlatea() {
    std::map<Long, std::vector<Long>> m;
    const Long n = std::min<Long>(lavoro.NumElementi, lavoro.Elementi.limite());
    for (Long j = 1; j <= n; ++j)
        if (lavoro.Elementi[j].NumMacroPlatea != 0) m[lavoro.Elementi[j].NumMacroPlatea].push_back(j);
    return m;
}

// Paints unit e: a mat whole through every element of its number.
void ColoraUnita(Long e, Long colore, const std::map<Long, std::vector<Long>>& platee) {
    const Elemento& el = lavoro.Elementi[e];
    if (el.Genere() == "PLT") {
        const auto it = platee.find(el.NumMacroPlatea);
        if (it != platee.end())
            for (Long j : it->second) pianta::ColoraElemento(j, colore);
        return;
    }
    pianta::ColoraElemento(e, colore);
}

// The legend's not-computed flag: " N.C." when some unit is grey, and the
// " N.C." box alone when no unit has a value, so that no scale of values
// nobody computed is drawn.
Integer FlagNC(bool grigi, bool calcolati) {
    if (!grigi) return 0;
    return calcolati ? 1 : kLegendaSoloNC;
}

using Valore = Single (*)(const Elemento&);

void MappaValori(Valore valore, const std::string& titolo, const std::string& sottotitolo) {
    if (!Picture1()) return;
    const auto platee = ElementiPerPlatea();
    bool grigi = false, calcolati = false;
    for (Long e : Elenco(lavoro.ElencoMacroElementi, lavoro.NumeroMacroElementi)) {
        const Single v = valore(lavoro.Elementi[e]);
        Long colore;
        if (v >= 0) {
            colore = ColoreDaValore(v);
            calcolati = true;
        } else {
            colore = kGrigio;
            grigi = true;
        }
        ColoraUnita(e, colore, platee);
    }
    LegendaColori(MinScalaColori, MaxScalaColori, titolo, sottotitolo, FlagNC(grigi, calcolati));
}

// A legend text in the view's plain face; a text longer than the 103
// pixels between its left edge and the picture's right edge is printed in a
// smaller cell of the same face (never with squeezed glyphs), down to a
// height still readable.
void Testo(Superficie& s, double x, double y, const std::string& t) {
    constexpr double kSpazio = 103;
    int altezza = kAltezzaTesto;
    while (altezza > kAltezzaTestoMinima && s.LarghezzaTesto(altezza, 0, t) > kSpazio) --altezza;
    s.Testo(x, y, altezza, 0, 0, t, s.ColorePrimoPiano());
}

// Pile k of element el of a pile plan: its plan point and whether it has a
// number (the pile at the node of "PAL", "PLP 4" and the centre of "PLP 8"
// has none).
struct PaloPiano {
    Integer numero;
    double x, y;  // plan position
    bool numerato;
};

std::vector<PaloPiano> PaliPiano(const Elemento& el) {
    std::vector<PaloPiano> v;
    const std::string t = el.Tipo.rifilato();
    if (t == "PAL") {
        v.push_back({1, el.X1, el.Y1, false});
        return v;
    }
    const auto pali = pianta::PaliInPianta(el);
    for (std::size_t k = 0; k < pali.size(); ++k)
        v.push_back({static_cast<Integer>(k + 1), pali[k].x, pali[k].y, pali[k].numero != 0});
    return v;
}

// Pile p of the record at position k when column c is a slot of every array
// read; nullptr otherwise.
const RisultatoPalo* PaloInColonna(Long k, Integer p, Integer c) {
    const RisultatoPalo* palo = PaloRisultato(k, p);
    if (palo == nullptr || c < 0) return nullptr;
    if (!SlotPresente(palo->SforzoAssiale, c) || !SlotPresente(palo->RapportoCompressione, c) ||
        !SlotPresente(palo->RapportoTrazione, c) || !SlotPresente(palo->RapportoOrizzontale, c))
        return nullptr;
    return palo;
}

Long ImpostaColore(Long colore) {
    if (Superficie* s = Picture1()) {
        s->ImpostaColoreRiempimento(colore);
        s->ImpostaColorePrimoPiano(colore);
    }
    return colore;
}

}  // namespace

void LegendaColori(Single minimo, Single massimo, const std::string& titolo, const std::string& sottotitolo,
                   Integer ncFlag) {
    pianta::DisegnaLegenda(
        [=] { DisegnaLegendaColori(minimo, massimo, titolo, sottotitolo, ncFlag); });
}

void DisegnaLegendaColori(Single minimo, Single massimo, const std::string& titolo, const std::string& sottotitolo,
                          Integer ncFlag) {
    Superficie* s = Picture1();
    if (!s) return;
    const bool chiaro = impostazioni.SfondoChiaro != 0;
    s->ImpostaColorePrimoPiano(chiaro ? kNero : kBianco);
    const double w = s->Larghezza();
    const Single passo = (massimo - minimo) / 10.0f;
    // A solid ground under the whole legend, white under black texts and
    // black under white ones: nothing drawn before shows through.
    if (ncFlag == kLegendaSoloNC) {
        s->Rettangolo(w - kMargineLegenda, 0, w, kFondoLegendaSoloNC, chiaro ? kBianco : kNero, true);
        Testo(*s, w - 105, 2, titolo);
        Testo(*s, w - 105, 20, sottotitolo);
        s->Rettangolo(w - 55, 40, w - 80, 56, kGrigio, true);
        Testo(*s, w - 52, 44, " N.C.");
        return;
    }
    s->Rettangolo(w - kMargineLegenda, 0, w, ncFlag >= 1 ? kFondoLegendaNC : kFondoLegenda, chiaro ? kBianco : kNero,
                  true);
    Testo(*s, w - 105, 2, titolo);
    Testo(*s, w - 105, 20, sottotitolo);
    for (int i = 0; i <= 9; ++i) {
        const double y = 40 + 18 * i;
        s->Rettangolo(w - 55, y, w - 80, y + 18, ColoreFascia(static_cast<Integer>(9 - i)), true);
        Testo(*s, w - 52, y - 6, FormattaNumeroLocale(massimo - static_cast<Single>(i) * passo, 4));
    }
    Testo(*s, w - 52, 214, FormattaNumeroLocale(minimo, 4));
    if (ncFlag >= 1) {
        s->Rettangolo(w - 55, 234, w - 80, 250, kGrigio, true);
        Testo(*s, w - 52, 238, " N.C.");
    }
}

void ColoraStatoVerifiche() {
    if (!Picture1()) return;
    const auto platee = ElementiPerPlatea();
    for (Long e : Elenco(lavoro.ElencoMacroElementi, lavoro.NumeroMacroElementi)) {
        const Elemento& el = lavoro.Elementi[e];
        bool fallito = false;
        for (Single r : {el.RapportoPortanza, el.RapportoScorrL, el.RapportoScorrT})
            if (r > 1.0f || r < -0.1f) fallito = true;
        ColoraUnita(e, fallito ? kRossoChiaro : kCianoChiaro, platee);
    }
}

void ColoraPortanzaVerticale() {
    MappaValori([](const Elemento& e) { return e.RapportoPortanza; }, "Portanza verticale", "      (Ok < 1)");
}
void ColoraScorrimentoLong() {
    MappaValori([](const Elemento& e) { return e.RapportoScorrL; }, "Scorrimento long.", "      (Ok < 1)");
}
void ColoraScorrimentoTras() {
    MappaValori([](const Elemento& e) { return e.RapportoScorrT; }, "Scorrimento tras.", "      (Ok < 1)");
}
void ColoraCedimentoEdometrico() {
    MappaValori([](const Elemento& e) { return e.CedEdometricoMax; }, "Cedimento edometrico", "      (cm)");
}
void ColoraCedimentoElasticoLibero() {
    MappaValori([](const Elemento& e) { return e.CedElasticoMax; }, "Cedimento elastico", "libero(cm)");
}
void ColoraCedimentoElasticoImpedito() {
    MappaValori([](const Elemento& e) { return e.CedElasticoMaxImpedito; }, "Cedimento elastico", "impedito(cm)");
}

void ColoraKWinkler(Integer tipoVista) {
    if (!Picture1()) return;
    const bool verticale = tipoVista == 8;
    // An entry that no run filled, or whose calculation stopped before a
    // constant, has none: grey, and " N.C." in the legend; without any
    // constant the legend lists no values.
    Integer nc = 0;
    bool calcolati = false;
    for (Long e : Elenco(lavoro.ElencoElementiSup, lavoro.NumeroElementiSup)) {
        const RisultatoWinkler r = e <= risultati.RisultatiWinkler.limite() ? risultati.RisultatiWinkler[e] : RisultatoWinkler{};
        if (!WinklerCalcolato(r)) {
            pianta::ColoraElemento(e, kGrigio);
            nc = 1;
            continue;
        }
        calcolati = true;
        pianta::ColoraElemento(e, ColoreDaValore(verticale ? r.KVerticale : r.KOrizzontale));
    }
    LegendaColori(MinScalaColori, MaxScalaColori, verticale ? "K verticale" : "K orizzontale", "      (daN/cmc)",
                  FlagNC(nc != 0, calcolati));
}

void ColoraElementiPali() {
    if (!Picture1()) return;
    for (Long e : Elenco(lavoro.ElencoElementiPali, lavoro.NumeroElementiPali)) {
        const Elemento& el = lavoro.Elementi[e];
        const bool fallito = std::fabs(el.RapportoPaloV) > 1.0f || std::fabs(el.RapportoPaloO) > 1.0f;
        pianta::ColoraElemento(e, fallito ? kRossoChiaro : kCianoChiaro);
    }
}

void ColoraCedimentiPali() {
    if (!Picture1()) return;
    bool grigi = false, calcolati = false;
    for (Long e : Elenco(lavoro.ElencoElementiPali, lavoro.NumeroElementiPali)) {
        const Single v = lavoro.Elementi[e].CedimentoPalo;
        Long colore = kGrigio;
        if (v >= 0) {
            colore = ColoreDaValore(v);
            calcolati = true;
        } else {
            grigi = true;
        }
        pianta::ColoraElemento(e, colore);
    }
    LegendaColori(MinScalaColori, MaxScalaColori, "Cedimento verticale", "      (mm)", FlagNC(grigi, calcolati));
}

Long ColoreVerificaVerticalePalo(Long posizione, Integer palo, Integer colonna) {
    const RisultatoPalo* p = PaloInColonna(posizione, palo, colonna);
    if (p == nullptr) return ImpostaColore(kGrigio);
    const Single r = p->SforzoAssiale[colonna] < 0 ? p->RapportoCompressione[colonna] : p->RapportoTrazione[colonna];
    return ImpostaColore(std::fabs(r + 1.0f) < 0.00001f ? kGrigio : ColoreDaValore(r));
}

Long ColoreVerificaOrizzontalePalo(Long posizione, Integer palo, Integer colonna) {
    const RisultatoPalo* p = PaloInColonna(posizione, palo, colonna);
    if (p == nullptr) return ImpostaColore(kGrigio);
    const Single r = p->RapportoOrizzontale[colonna];
    return ImpostaColore(r < 0.00001f ? kGrigio : ColoreDaValore(r));
}

void DisegnaPianoPali(Integer modo) {
    Superficie* s = Picture1();
    if (!s) return;
    s->ImpostaStileRiempimento(pianta::kRiempimentoPieno);
    Integer nc = 0;
    bool calcolati = false;
    const Long n = std::min<Long>(lavoro.NumeroElementiPali, static_cast<Long>(lavoro.ElencoElementiPali.size()) - 1);
    const Single scala = pianta::Vista().ScalaFinestra;
    for (Long p = 1; p <= n; ++p) {
        const Long e = lavoro.ElencoElementiPali[static_cast<std::size_t>(p)];
        if (!ElementoEsiste(e)) continue;
        const Elemento& el = lavoro.Elementi[e];
        const Integer c = modo == 0 ? el.CmbPaloV : el.CmbPaloO;
        for (const PaloPiano& k : PaliPiano(el)) {
            const Long colore =
                modo == 0 ? ColoreVerificaVerticalePalo(p, k.numero, c) : ColoreVerificaOrizzontalePalo(p, k.numero, c);
            if (colore == kGrigio)
                nc = 1;
            else
                calcolati = true;
            if (k.numerato)
                pianta::DisegnaPalo(k.numero, k.x, k.y, el.DiametroPalo, colore);
            else
                s->Cerchio(pianta::XVideo(k.x), pianta::YVideo(k.y), static_cast<double>(scala) * el.DiametroPalo / 2,
                           colore);
        }
    }
    s->ImpostaStileRiempimento(pianta::kRiempimentoTrasparente);
    LegendaColori(MinScalaColori, MaxScalaColori, modo == 0 ? "Portanza verticale" : "Portanza orizzontale",
                  "      (Ok < 1)", FlagNC(nc != 0, calcolati));
}

bool DisegnaMappaRisultati(Integer tipoVista) {
    switch (tipoVista) {
        case 1: ColoraStatoVerifiche(); return true;
        case 2: ColoraPortanzaVerticale(); return true;
        case 4: ColoraScorrimentoLong(); return true;
        case 6: ColoraScorrimentoTras(); return true;
        case 8:
        case 9: ColoraKWinkler(tipoVista); return true;
        case 11: ColoraCedimentoEdometrico(); return true;
        case 16: ColoraCedimentoElasticoLibero(); return true;
        case 17: ColoraCedimentoElasticoImpedito(); return true;
        case 21: ColoraElementiPali(); return true;
        case 22: DisegnaPianoPali(0); return true;
        case 24: DisegnaPianoPali(1); return true;
        case 32: ColoraCedimentiPali(); return true;
        default: return false;
    }
}

}  // namespace vantora
