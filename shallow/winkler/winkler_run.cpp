#include "shallow/winkler/winkler_run.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/progress.h"
#include "core/rtf.h"
#include "core/run_stop.h"
#include "core/setting_factors.h"
#include "core/settings.h"

namespace vantora {

namespace {

constexpr double kRadianteGrado = 0.017453292519943278;
constexpr const char* kTitoloApplicazione = "Vantora";
// Without the previous pass's means the run can do nothing: the message
// says what is missing and what writes it (the settlement analysis is not
// a command of the Winkler iteration).
constexpr const char* kTestoMedieAssenti =
    "Informazioni per Calcolo della Costante di Winkler Assenti: mancano i carichi netti e i cedimenti medi del "
    "passo precedente (file RISU.GEO nella cartella di scambio).\r"
    "Il file \xC3\xA8 scritto all'uscita dalla verifica geotecnica (inter_geot), quando sono stati calcolati i "
    "cedimenti delle fondazioni superficiali.";
constexpr const char* kTestoMedieAssentiInglese =
    "Information for the Winkler constant calculation missing: the mean net pressures and settlements of the "
    "previous pass (file RISU.GEO in the exchange folder) are not there.\r"
    "The file is written on leaving the geotechnical check (inter_geot), once the settlements of the shallow "
    "foundations have been calculated.";
constexpr const char* kTestoProblemi = "Attenzione, ci sono elementi con problemi di calcolo!";
constexpr const char* kTestoTuttiCalcolati = "Tutti gli elementi risultano correttamente calcolati.\\par ";

// Text of a calculation code; nullptr for a code without text.
const char* TestoCodice(Long codice) {
    switch (codice) {
        case 1: return "Le dimensioni della base sono maggiori di quelle relative alla lunghezza nell'elemento\\par ";
        case 3:
            return "Il valore dell'angolo di resistenza al taglio è nullo all'interfaccia terreno-fondazione\\par ";
        case 4: return "Una o più dimensioni della fondazione sono nulle\\par ";
        case 5:
            return "Il valore dell'angolo di resistenza al taglio è nullo in uno o più strati di terreno presenti "
                   "nel cuneo di rottura\\par ";
        case 7: return "Cuneo di rottura oltre lo spessore della stratigrafia di terreno\\par ";
        case 8: return "Quota della fondazione oltre lo spessore della stratigrafia di terreno\\par ";
        case 9: return "Elemento con capacità portante nulla\\par ";
        case 16: return "Il carico netto risulta nullo (fondazione compensata)\\par ";
        case 17:
            return "L'altezza dello strato deformabile richiesta è superiore allo spessore della stratigrafia di "
                   "terreno nell'elemento\\par ";
        case 18: return "Carico e cedimento non definito\\par ";
        case 19:
            return "Impossibile definire coefficiente di Winkler per l'elemento (carico netto nullo). Verrà settato "
                   "un valore unitario per il Coefficiente di Winkler verticale ";
        case -3: return "Il valore della coesione non drenata è nullo all'interfaccia terreno-fondazione\\par ";
        case -5:
            return "Il valore della coesione non drenata è nullo in uno o più strati di terreno presenti nel cuneo "
                   "di rottura\\par ";
        default: return nullptr;
    }
}

// The vertical constant bounded by KWinklerMax (a ratio that is not a
// number is not a stiffness: the bound stands for it).
Single LimitaKVerticale(const ImpostazioniWinkler& imp, double k) {
    const double massimo = static_cast<double>(imp.KWinklerMax);
    if (!(k <= massimo)) return imp.KWinklerMax;
    return static_cast<Single>(k);
}

// The shallow elements of the run: positions 1..NumeroElementiSup of the
// list, as far as the list goes.
Long ElementiInElenco() {
    const Long ultimo = std::max<Long>(static_cast<Long>(Mod.ElencoElementiSup.size()) - 1, 0);
    return std::clamp<Long>(Mod.NumeroElementiSup, 0, ultimo);
}

// Element at position p (from 1) of the list, or 0 when it is not an element
// of the model.
Long ElementoInPosizione(Long p) {
    const Long e = Mod.ElencoElementiSup[static_cast<std::size_t>(p)];
    return (e >= 1 && e <= std::min<Long>(Mod.NumElementi, Mod.Elementi.limite())) ? e : 0;
}

void InizioRun() {
    Ris.RisultatiWinkler = Vettore<RisultatoWinkler>(std::max<Long>(Mod.NumElementi, 0));
    AvanzamentoCalcolo(0, static_cast<long>(ElementiInElenco()));
}

// Stores the record of element e and marks the element selected when it
// failed (or carries a warning).
void Registra(const RisultatoWinkler& r) {
    if (r.Elemento < 1 || r.Elemento > Ris.RisultatiWinkler.limite()) return;
    Ris.RisultatiWinkler[r.Elemento] = r;
    Mod.Elementi[r.Elemento].Selezionato = r.CodiceErrore != 0 ? 1 : 0;
}

// The element calculation with a centred vertical load and no eccentricity
// check.
EsitoPortanzaElemento PortanzaWinkler(ContestoWinkler& ctx, Long e) {
    return PortanzaElemento(ctx.Portanza, e, 0, 0, AzioniPortanza{}, 1);
}

// The heading of an element's lines in the status text.
std::string IntestazioneElemento(Long elemento) {
    const std::string nome = elemento <= Mod.Elementi.limite() ? Mod.Elementi[elemento].Nome.rifilato() : std::string{};
    return TestoRTF("\\par Elem. " + nome, 18, 0, 1) + TestoRTF("\\par ", 18, 0, 0);
}

// True when the run computed the constants of at least one element.
bool QualcheCostanteCalcolata() {
    for (Long e = 1; e <= Ris.RisultatiWinkler.limite(); ++e)
        if (WinklerCalcolato(Ris.RisultatiWinkler[e])) return true;
    return false;
}

std::string TestoStato(bool medieAssenti) {
    std::string errori;
    const Long n = ElementiInElenco();
    for (Long p = 1; p <= n; ++p) {
        const Long e = Mod.ElencoElementiSup[static_cast<std::size_t>(p)];
        if (e < 1) continue;
        // Without the means no element has a load and a settlement: each is
        // named with that reason (its record stays empty, not computed).
        errori += medieAssenti ? IntestazioneElemento(e) + TestoCodiceWinkler(kWinklerCaricoCedimentoNonDefinito)
                               : TestoErroreElemento(e, 0);
    }
    // A run without the means, or whose every element stopped before its
    // constants (no stratigraphy under any of them), computed nothing: it
    // does not count as done, so no zero constants are ever shown or handed
    // back for it.
    const bool nessunoCalcolato = !medieAssenti && n > 0 && !QualcheCostanteCalcolata();
    Mod.FlagWinklerSup = medieAssenti || nessunoCalcolato ? 0 : 1;
    Ris.WinklerSupSenzaMedie = medieAssenti;
    if (nessunoCalcolato)
        return TestoRTF(kTestoProblemi, 20, 0, 1) + TestoRTF("\\par ", 20, 0, 0) + errori +
               TestoRTF("\\par ", 20, 0, 0) + ChiusuraNessunElementoCalcolato();
    if (medieAssenti || !errori.empty())
        return TestoRTF(kTestoProblemi, 20, 0, 1) + TestoRTF("\\par ", 20, 0, 0) + errori;
    return TestoRTF(kTestoTuttiCalcolati, 20, 0, 1);
}

}  // namespace

namespace dettaglio_winkler {

RisultatoWinkler Fallito(Long elemento, Long codice) {
    RisultatoWinkler r;
    r.Elemento = elemento;
    r.CodiceErrore = codice;
    return r;
}

std::optional<double> PressioneApplicata(const ImpostazioniWinkler& imp, const EsitoPortanzaElemento& portanza) {
    const double somma = static_cast<double>(portanza.QlimC) + portanza.QlimQ + portanza.QlimG + portanza.QresP;
    try {
        const double q = Dividi(somma, imp.FSCaricoApplicatoWinkler);
        if (!std::isfinite(q)) return std::nullopt;
        return q;
    } catch (const ErroreCalcolo&) {
        return std::nullopt;
    }
}

RisultatoWinkler Costanti(const ImpostazioniWinkler& imp, Long elemento, Long codice, double applicato,
                          double netto, const EsitoCedimentoElastico& c, Single phiGradi) {
    RisultatoWinkler r = Fallito(elemento, codice);
    // The applied pressure (not the net one) over the settlement under the
    // net pressure; no settlement is an infinitely stiff soil.
    r.KVerticale = c.Cedimento <= 0.0 ? imp.KWinklerMax : LimitaKVerticale(imp, applicato / c.Cedimento);
    r.KOrizzontale = KOrizzontaleWinkler(r.KVerticale, phiGradi);
    r.CaricoApplicato = static_cast<Single>(applicato);
    r.CaricoNetto = static_cast<Single>(netto);
    r.RapportoTensioni = static_cast<Single>(c.RapportoTensioni);
    r.CedimentoNetto = static_cast<Single>(c.Cedimento);
    r.Profondita = static_cast<Single>(c.Profondita);
    return r;
}

}  // namespace dettaglio_winkler

ImpostazioniWinkler ImpostazioniWinkler::Correnti() {
    ImpostazioniWinkler i;
    i.FSCaricoApplicatoWinkler = Imp.FSCaricoApplicatoWinkler;
    i.PercCaricoNettoCompensata = Imp.PercCaricoNettoCompensata;
    i.KWinklerMax = Imp.KWinklerMax;
    return i;
}

ContestoWinkler::ContestoWinkler() { Portanza.Imp = ImpostazioniPortanza::Correnti(); }

Single KOrizzontaleWinkler(Single kVerticale, Single phiGradi) {
    return static_cast<Single>(static_cast<double>(kVerticale) *
                               (1.0 - std::sin(static_cast<double>(phiGradi) * kRadianteGrado)));
}

RisultatoWinkler CostantiDaCedimenti(const ImpostazioniWinkler& imp, Long elemento,
                                     const EsitoPortanzaElemento& portanza,
                                     const std::optional<MedieCedimento>& medie) {
    using dettaglio_winkler::Fallito;
    if (!medie) return Fallito(elemento, kWinklerCaricoCedimentoNonDefinito);
    Long codice = portanza.Codice;
    const Single delta = std::fabs(portanza.SigmaLitostatica - medie->CaricoNetto);
    const Single w = medie->Cedimento;
    double k = 0;
    if (std::fabs(static_cast<double>(w)) > 1e-10) {
        k = std::fabs(static_cast<double>(delta) / w);
    } else if (static_cast<double>(delta) <= 1e-6) {
        k = imp.KWinklerMax;
    } else {
        codice = kWinklerCedimentoNullo;
        k = 1.0;
    }
    if (codice != 0 && codice != kWinklerCedimentoNullo) return Fallito(elemento, codice);
    RisultatoWinkler r = Fallito(elemento, codice);
    r.KVerticale = LimitaKVerticale(imp, k);
    r.KOrizzontale = KOrizzontaleWinkler(r.KVerticale, portanza.PhiBase);
    r.CaricoApplicato = portanza.SigmaLitostatica;
    r.CaricoNetto = medie->CaricoNetto;
    r.CedimentoNetto = w;
    return r;
}

bool MedieRisuPresenti() {
    return Ris.MedieRisuSupLette || Ris.CedimentoRisu.righe() >= 1 || Ris.CedimentoRisu.colonne() >= 1;
}

std::optional<MedieCedimento> MedieRisuElemento(Long posizione) {
    const Long riga = posizione - 1;
    const Long colonna = Mod.CmbCalcoloWinkler - 1;
    const Matrice<Single>& carichi = Ris.CaricoNettoRisu;
    const Matrice<Single>& cedimenti = Ris.CedimentoRisu;
    if (riga < 0 || colonna < 0 || riga > carichi.righe() || riga > cedimenti.righe() ||
        colonna > carichi.colonne() || colonna > cedimenti.colonne())
        return std::nullopt;
    const MedieCedimento m{carichi(riga, colonna), cedimenti(riga, colonna)};
    if (!MediaCedimentoDisponibile(m.Cedimento) || !std::isfinite(m.CaricoNetto) || !std::isfinite(m.Cedimento))
        return std::nullopt;
    return m;
}

std::string WinklerDaPortanza() {
    // The applied pressure of every element is its limit load over
    // FSCaricoApplicatoWinkler: a factor outside its range refuses the run,
    // naming it, before any result changes.
    if (ElementiInElenco() > 0) {
        if (const std::string causa = FattoreFuoriIntervallo(*FattoreDaCodice("FSCaricoApplicatoWinkler"), Imp);
            !causa.empty()) {
            const std::string testo = TestoCalcoloNonEseguito(causa);
            SegnalaCalcoloRifiutato();
            MostraMessaggio(testo, TitoloAvviso(), Icona::Avviso);
            return TestoRTF(TestoDatiRTF(testo), 20, 0, 1);
        }
    }
    InizioRun();
    ContestoWinkler ctx;
    const Long n = ElementiInElenco();
    for (Long p = 1; p <= n; ++p) {
        AvanzamentoCalcolo(static_cast<long>(p), static_cast<long>(n));
        const Long e = ElementoInPosizione(p);
        if (e == 0) continue;
        NotaElementoInCalcolo(e);
        const EsitoPortanzaElemento portanza = PortanzaWinkler(ctx, e);
        Registra(CostantiDaPortanza(ctx.Impostazioni, e, portanza, [&](double netto) {
            return CedimentoElasticoWinkler(ctx.Cedimento, e, netto, portanza.SigmaLitostatica);
        }));
    }
    return TestoStato(false);
}

std::string WinklerDaCedimenti() {
    InizioRun();
    if (!MedieRisuPresenti()) {
        MostraMessaggio(Mod.LinguaInglese != 0 ? kTestoMedieAssentiInglese : kTestoMedieAssenti, kTitoloApplicazione,
                        Icona::Nessuna, Pulsanti::Ok);
        return TestoStato(true);
    }
    ContestoWinkler ctx;
    const Long n = ElementiInElenco();
    for (Long p = 1; p <= n; ++p) {
        const Long e = ElementoInPosizione(p);
        if (e != 0) {
            NotaElementoInCalcolo(e);
            const EsitoPortanzaElemento portanza = PortanzaWinkler(ctx, e);
            Registra(CostantiDaCedimenti(ctx.Impostazioni, e, portanza, MedieRisuElemento(p)));
        }
        AvanzamentoCalcolo(static_cast<long>(p), static_cast<long>(n));
    }
    return TestoStato(false);
}

std::string TestoErroreElemento(Long elemento, Integer interruttore) {
    if (elemento < 0 || elemento > Ris.RisultatiWinkler.limite()) return "";
    const Long codice = Ris.RisultatiWinkler[elemento].CodiceErrore;
    if (codice == 0) return "";
    std::string s;
    if (interruttore == 0) s += IntestazioneElemento(elemento);
    if (const char* testo = TestoCodice(codice)) s += TestoRTF(testo, 18, 0, 0);
    return s;
}

std::string TestoCodiceWinkler(Long codice) {
    const char* testo = TestoCodice(codice);
    return testo != nullptr ? TestoRTF(testo, 18, 0, 0) : std::string{};
}

void StampaRiepilogoWinklerSup(std::ostream& out) {
    const Long ultimo = std::min<Long>(Mod.NumElementi, Mod.Elementi.limite());
    for (Long i = 1; i <= ultimo; ++i) {
        const Elemento& el = Mod.Elementi[i];
        const std::string genere = el.Genere();
        if (genere != "TRV" && genere != "PLN" && genere != "PLT") continue;
        const RisultatoWinkler r = i <= Ris.RisultatiWinkler.limite() ? Ris.RisultatiWinkler[i] : RisultatoWinkler{};
        const bool calcolato = WinklerCalcolato(r);
        out << "Winkler " << i << ' ' << genere << " numero " << el.Numero << " Codice " << r.CodiceErrore
            << " KVerticale " << NumeroOppureNC(calcolato, r.KVerticale, 5) << " KOrizzontale "
            << NumeroOppureNC(calcolato, r.KOrizzontale, 5) << '\n';
    }
}

}  // namespace vantora
