#include "present/panels/grafico_stratigrafia.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

#include "core/lists.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/physical_ranges.h"
#include "core/settings.h"
#include "core/stored_forms.h"
#include "core/store.h"
#include "exchange/soils_merge.h"
#include "shallow/bearing/bearing_element.h"
#include "shallow/bearing/wedge.h"
#include "shallow/winkler/elastic_settlement.h"
#include "present/panels/testi_elemento.h"

namespace vantora::ui {
namespace {

// The view only reads the job: it takes it through these, so that a
// write into it does not compile here.
const Modello& lavoro = Mod;
const Impostazioni& impostazioni = Imp;

using pianta::StileLinea;
using pianta::Superficie;

constexpr Long kNero = 0;

// Whole pixels: nearest, halves to even.
double Px(double v) { return std::nearbyint(v); }

// The colour of the soil at position k of the archive of stratigraphy id
// (0 or outside the tables: palette entry 0).
Long ColoreSuolo(Long id, Long k) {
    Long indice = 0;
    const Matrice<Long>& t = ColoreTerreniArchivio;
    if (k > 0 && id >= 0 && id <= t.righe() && k <= t.colonne()) indice = t(id, k);
    return ColoreTavolozza(indice);
}

// The wedge depth below `quota` (cm) in the stratigraphy `st` (its id and
// whole name field name it); 0 when the calculation fails.
double Cuneo(Single quota, Single larghezza, const Stratigrafia& st) {
    try {
        const Single d = TensioneAQuota(quota, larghezza, kTagVedoRisultati, st.Id, st.Nome.str());
        return std::isfinite(d) ? d : 0.0;
    } catch (const std::exception&) {
        return 0.0;
    }
}

// The deformable depth of the Winkler settlement below `quota` (cm), in the
// column's stratigraphy. The bearing capacity is the no-combination one:
// of the edit copy for the property panel's column; for another column, of
// the stored element, with the same selectors (seismic -1, no M2 factors).
double ProfonditaWinkler(const ColonnaDisegnata& d, Single quota, double larghezza, double lunghezza) {
    try {
        ContestoCedimentoElastico ctx;
        ctx.StratigrafiaScelta = d.stratigrafia;
        double spessore = 0;
        if (impostazioni.CriterioProfonditaWinkler == 1) {
            const EsitoPortanzaElemento p = d.inModifica ? PortanzaElemento(-1, -1, -1, AzioniPortanza{}, 1)
                                                         : PortanzaElemento(d.elemento, -1, 0, AzioniPortanza{}, 1);
            if (p.Codice != 0) return 0.0;
            const double somma = static_cast<double>(p.QlimC) + p.QlimQ + p.QlimG + p.QresP;
            const double fs = impostazioni.FSCaricoApplicatoWinkler;
            // A factor read outside its range gives no depth.
            if (!NelIntervallo(kIntervalloFattoreParziale, fs)) return 0.0;
            const double q = somma / fs;
            if (!std::isfinite(q)) return 0.0;
            double netto = q - static_cast<double>(p.SigmaLitostatica);
            // Compensated foundation: the share of the applied pressure that
            // the shallow Winkler run takes as net pressure.
            if (netto <= 0.0) netto = q * static_cast<double>(impostazioni.PercCaricoNettoCompensata) / 100.0;
            CedimentoPercentualeTensioni(ctx, -1, quota, spessore, p.SigmaLitostatica, netto, larghezza, lunghezza);
        } else {
            CedimentoStrati(ctx, -1, quota, 2, 2, static_cast<double>(impostazioni.MoltiplicatoreBaseWinkler) * larghezza,
                            spessore, larghezza, lunghezza);
        }
        return std::isfinite(spessore) ? spessore : 0.0;
    } catch (const std::exception&) {
        return 0.0;
    }
}

// Row r of a table (empty outside it).
template <typename T>
std::vector<T> Riga(const Matrice<T>& m, Long r) {
    std::vector<T> riga;
    if (r < 0 || r > m.righe()) return riga;
    for (Long c = 0; c <= m.colonne(); ++c) riga.push_back(m(r, c));
    return riga;
}

// What the graph and its calculations read of the job for one element: the
// element and its edit copy, the stratigraphy list, the layers and archive
// soils of the stratigraphies in play, the settings.
struct StatoLetto {
    Elemento elemento, copia;
    Vettore<Stratigrafia> stratigrafie;
    Long numStratigrafie = 0, stratigrafiaCorrente = 0;
    std::vector<std::vector<Strato>> strati;
    std::vector<std::vector<Terreno>> terreni;
    Impostazioni imp;
    bool operator==(const StatoLetto&) const = default;
};

StatoLetto Leggi(const ColonnaDisegnata& d) {
    StatoLetto s{lavoro.Elementi[d.elemento], d.copia, lavoro.Stratigrafie, lavoro.NumStratigrafie, d.stratigrafia, {}, {}, impostazioni};
    // Of an element's copy of its stratigraphy header only the id and the
    // name are read: the rest comes from the stratigraphy they name, read
    // below. The panel's list sets only those two in the edit copy, and the
    // close of the stratigraphy editor the whole header, with nothing the
    // column reads changed.
    for (Stratigrafia* h : {&s.elemento.Strat, &s.copia.Strat}) {
        h->QuotaFalda = 0;
        h->NumStrati = 0;
        h->NumTerreni = 0;
    }
    std::vector<Long> ids{s.elemento.Strat.Id, s.copia.Strat.Id};
    const Long pos = d.stratigrafia;
    if (pos >= 0 && pos <= lavoro.Stratigrafie.limite()) ids.push_back(lavoro.Stratigrafie[pos].Id);
    for (const Long id : ids) {
        s.strati.push_back(Riga(lavoro.Strati, id));
        s.terreni.push_back(Riga(lavoro.TerreniArchivio, id));
    }
    return s;
}

// By element, the state in which its messages were last shown.
std::map<Long, StatoLetto>& Detti() {
    static std::map<Long, StatoLetto> detti;
    return detti;
}

// Forwards the messages of one drawing, or drops those already said (the
// answer to an Ok box is Ok); notes whether any was shown.
class AvvisiDisegno : public InterfacciaMessaggi {
public:
    AvvisiDisegno(InterfacciaMessaggi& prima, bool detti) : prima_(prima), detti_(detti) {}
    Risposta Mostra(const Messaggio& m) override {
        if (detti_ && m.pulsanti == Pulsanti::Ok) return Risposta::Ok;
        mostrati_ = true;
        return prima_.Mostra(m);
    }
    bool Mostrati() const { return mostrati_; }

private:
    InterfacciaMessaggi& prima_;
    bool detti_;
    bool mostrati_ = false;
};

// Whether the messages of the drawing's element were shown in the job as it
// stands.
bool GiaDetti(const ColonnaDisegnata& d) {
    const auto it = Detti().find(d.elemento);
    return it != Detti().end() && it->second == Leggi(d);
}

// Puts the messages of one drawing of element `el` through AvvisiDisegno
// and, when any was shown, remembers the state after the drawing (the
// calculation may itself change a setting it reads).
class AvvisiElemento {
public:
    explicit AvvisiElemento(const ColonnaDisegnata& d) : d_(d), prima_(Messaggi()), filtro_(prima_, GiaDetti(d)) {
        ImpostaMessaggi(&filtro_);
    }
    ~AvvisiElemento() {
        ImpostaMessaggi(&prima_);
        if (!filtro_.Mostrati()) return;
        try {
            Detti().insert_or_assign(d_.elemento, Leggi(d_));
        } catch (const std::exception&) {
            // Not remembered: shown again at the next drawing.
            Detti().erase(d_.elemento);
        }
    }
    AvvisiElemento(const AvvisiElemento&) = delete;
    AvvisiElemento& operator=(const AvvisiElemento&) = delete;

private:
    const ColonnaDisegnata& d_;
    InterfacciaMessaggi& prima_;
    AvvisiDisegno filtro_;
};

}  // namespace

void DimenticaAvvisiGrafico() { Detti().clear(); }

ColonnaDisegnata ColonnaInModifica() {
    return {lavoro.ElementoCorrente, lavoro.CopiaElemento, lavoro.StratigrafiaCorrente, true};
}

ColonnaDisegnata ColonnaInformazioni(Long elemento) {
    ColonnaDisegnata d{elemento, {}, 0};
    if (!ElementoValido(elemento)) return d;
    d.copia = lavoro.Elementi[elemento];
    if (ElementoAPali(d.copia)) ImpostaDefaultPali(d.copia, true);
    d.stratigrafia = std::max<Long>(PosizioneStratigrafia(d.copia.Strat.Id), 0);
    return d;
}

ProfonditaGrafico GraficoStratigrafia(Superficie& pic, std::string& tipo) {
    return GraficoStratigrafia(pic, tipo, ColonnaInModifica());
}

ProfonditaGrafico GraficoStratigrafia(Superficie& pic, std::string& tipo, const ColonnaDisegnata& d) {
    ProfonditaGrafico esito;
    if (lavoro.NomeArchivioStratigrafie == "Anonimo") return esito;
    const Long corrente = d.elemento;
    if (!ElementoValido(corrente)) return esito;
    const Elemento& el = lavoro.Elementi[corrente];
    const AvvisiElemento avvisi(d);
    // The bearing capacity of the Winkler depth may switch a setting or
    // leave the factors it used in the settings: a drawing keeps none.
    const Impostazioni salvate = Imp;
    struct RendiImpostazioni {
        const Impostazioni& prima;
        ~RendiImpostazioni() { Imp = prima; }
    } const rendi{salvate};
    if (tipo.empty()) tipo = el.Tipo.str();
    const std::string genere = tipo.substr(0, 3);
    const bool pal = genere == "PAL", plp = genere == "PLP", plt = genere == "PLT";
    const Elemento& copia = d.copia;

    const double Hp = Px(pic.Altezza() - 5);
    const double Wp = Px(pic.Larghezza() - 5);
    const Stratigrafia* st = nullptr;
    const Long pos = d.stratigrafia;
    if (pos >= 0 && pos < lavoro.NumStratigrafie && pos <= lavoro.Stratigrafie.limite()) st = &lavoro.Stratigrafie[pos];
    const Long id = st != nullptr ? st->Id : 0;
    Long n = 0;
    if (st != nullptr && id >= 0 && id <= lavoro.Strati.righe())
        n = std::max<Long>(0, std::min<Long>(st->NumStrati, lavoro.Strati.colonne()));
    Single T = 0;
    for (Long i = 1; i <= n; ++i) T += lavoro.Strati(id, i).Spessore;
    const double y0 = 0.1 * Hp;
    const double scala = Hp - y0;
    const auto y = [&](double z) { return y0 + scala * z / T; };

    pic.ScalaPixel();
    pic.ImpostaSpessore(1);
    pic.ImpostaPersistente(true);
    pic.ImpostaStileLinea(StileLinea::Continuo);
    pic.ImpostaColorePrimoPiano(kNero);
    pic.Pulisci();

    // Sky and ground.
    pic.Rettangolo(0, 0, Wp, y0, kColoreCielo, true);
    pic.Rettangolo(0, y0, Wp, Hp, kColoreTerreno, true);
    if (!(T > 0) || !std::isfinite(T)) return esito;
    esito.spessore = T;

    // Layer bounds, unrounded.
    std::vector<double> alto(static_cast<std::size_t>(n) + 1), basso(static_cast<std::size_t>(n) + 1);
    alto[1] = y0;
    for (Long i = 2; i <= n; ++i) {
        basso[i - 1] = alto[i - 1] + scala * lavoro.Strati(id, i - 1).Spessore / T;
        alto[i] = basso[i - 1];
    }
    basso[n] = Hp;

    // Groundwater.
    if (st->QuotaFalda != -1.0f) {
        pic.ImpostaStileRiempimento(pianta::kRiempimentoPieno);
        pic.ImpostaColoreRiempimento(kColoreFalda);
        pic.Rettangolo(0.25 * Wp, Px(y(st->QuotaFalda)), Wp, basso[n], kBordoFalda);
    }

    // Layers: hatch over the column, colour in the strip.
    const Long numTerreni = st->NumTerreni;
    for (Long i = 1; i <= n; ++i) {
        const Terreno& suolo = lavoro.Strati(id, i).Terreno;
        Long k = 0;
        if (id <= lavoro.TerreniArchivio.righe()) {
            const Long m = std::min<Long>(numTerreni, lavoro.TerreniArchivio.colonne());
            for (Long j = 1; j <= m; ++j)
                if (ConfrontaTerreni(suolo, lavoro.TerreniArchivio(id, j))) k = j;
        }
        pic.ImpostaColoreRiempimento(kColoreGrigio);
        pic.ImpostaStileRiempimento(suolo.Retino);
        pic.Rettangolo(0.25 * Wp, alto[i], Wp, basso[i], kNero);
        pic.ImpostaStileRiempimento(pianta::kRiempimentoPieno);
        pic.ImpostaColoreRiempimento(k > 0 ? ColoreSuolo(id, k) : ColoreTavolozza(0));
        pic.Rettangolo(0, alto[i], 0.25 * Wp, basso[i], kNero);
    }

    // Ground line.
    pic.Rettangolo(0, 0.97 * y0, Wp, 1.03 * y0, kNero, true);

    // Footing and stem.
    const double xc = 0.625 * Wp;
    double d1 = Px(0.2 * Wp);
    const double d2 = Px(0.075 * Wp);
    const double pw = Px(d1 / 3);
    double yB = Px(y(copia.QuotaBase));
    const double yT = Px(y(copia.QuotaBase) - scala * el.H / T);
    pic.ImpostaStileRiempimento(pianta::kRiempimentoPieno);
    pic.ImpostaColoreRiempimento(kColoreGrigio);
    pic.Rettangolo(xc - d1, yT, xc + d1, yB, kNero);
    pic.Rettangolo(xc - d2, y0 - Hp, xc + d2, yT, kNero);

    // Piles.
    Single riferimento = copia.QuotaBase;
    if (pal || plp) {
        const double yP = Px(yB + scala * copia.LunghezzaPalo / T);
        double xL = 0;
        if (pal) {
            xL = Px((1.25 * Wp - pw) / 2);
            pic.Rettangolo(xL, yB, xL + pw, yP, kNero);
        } else {
            xL = Px(xc - d1 + pw);
            const double xR = Px(xc + d1 - 2 * pw);
            pic.Rettangolo(xL, yB, xL + pw, yP, kNero);
            pic.Rettangolo(xR, yB, xR + pw, yP, kNero);
        }
        riferimento = copia.QuotaBase + copia.LunghezzaPalo;
        yB = yP;
        d1 = Px(xc - xL);
    }

    // Failure wedge.
    // Two pixels wide, so that the dots show over hatches and colours.
    pic.ImpostaStileLinea(StileLinea::Punteggiato);
    pic.ImpostaSpessore(2);
    const Single b = plt ? (1.0f - impostazioni.RiduzioneBasePlatea) * el.B : el.B;
    const double D = Cuneo(riferimento, b, *st);
    esito.cuneo = D;
    const double yW = Px(yB + scala * D / T);
    pic.Linea(xc - d1, yB, xc, yW, kColoreCuneo);
    pic.Linea(xc + d1, yB, xc, yW, kColoreCuneo);

    // Winkler depth.
    if (!pal && !plp) {
        const double lunghezza = plt ? el.L : el.LTravata;
        const double Dk = ProfonditaWinkler(d, riferimento, el.B, lunghezza);
        esito.winkler = Dk;
        const double yK = Px(yB + scala * Dk / T);
        pic.Linea(xc - d1, yB, xc, yK, kColoreWinkler);
        pic.Linea(xc + d1, yB, xc, yK, kColoreWinkler);
    }

    pic.ImpostaStileLinea(StileLinea::Continuo);
    pic.ImpostaSpessore(1);
    pic.ImpostaColorePrimoPiano(kNero);
    return esito;
}

}  // namespace vantora::ui
