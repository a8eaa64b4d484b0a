#include "shallow/settlement/settlement_run.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>

#include "core/model.h"
#include "exchange/mats.h"
#include "core/numtext.h"
#include "core/progress.h"
#include "core/results.h"
#include "core/rtf.h"
#include "core/run_stop.h"
#include "shallow/settlement/contact_pressure.h"
#include "shallow/settlement/layers_below.h"
#include "shallow/settlement/point_pressures.h"
#include "shallow/settlement/settlement_messages.h"
#include "shallow/settlement/settlement_points.h"
#include "shallow/settlement/settlement_units.h"
#include "shallow/settlement/stress_increments.h"

namespace vantora {
namespace {

// Shares of the run's two phases in its progress.
constexpr double kPesoPosa = 5;
constexpr double kPesoTensioni = 95;

Single NettaMemorizzata(double q) { return q >= 0.0 ? 0.0f : static_cast<Single>(q); }

// Combination column of position j.
Long Colonna(Long j) { return Mod.CmbCedimenti[static_cast<std::size_t>(j - 1)]; }

// The combination record of element e at column c (an empty record outside
// the table).
CombElemento Azioni(Long e, Long c) {
    if (e < 0 || e > Mod.CombElementi.righe() || c < 0 || c > Mod.CombElementi.colonne()) return {};
    return Mod.CombElementi(e, c);
}

Single Pressione(const Matrice<Single>& m, Long s, Long c) {
    if (s < 0 || c < 0 || s > m.righe() || c > m.colonne()) return 0.0f;
    return m(s, c);
}

void PressioniPlatea(Long e, Long primo, Long n, Long nCmb, double sigma0) {
    for (Long j = 1; j <= nCmb; ++j) {
        const CombElemento A = Azioni(e, Colonna(j));
        const Single nodi[4] = {A.N, A.TL, A.TB, A.EccL};
        for (Long k = 0; k < n; ++k)
            Ris.PuntiCedimento[primo + 1 + k].CaricoNetto(j, 1) = NettaMemorizzata(nodi[k] + sigma0);
    }
}

void PressioniTrave(const Elemento& el, Long primo, Long n, Long nCmb, double sigma0) {
    const Long stazioni = n / 3;
    for (Long s = 1; s <= stazioni; ++s)
        for (Long j = 1; j <= nCmb; ++j) {
            const Long c = Colonna(j);
            const double qc = Pressione(el.PressioniCE, s, c) + sigma0;
            PuntoCedimento& ce = Ris.PuntiCedimento[primo + s];
            PuntoCedimento& sx = Ris.PuntiCedimento[primo + stazioni + s];
            PuntoCedimento& dx = Ris.PuntiCedimento[primo + 2 * stazioni + s];
            if (qc >= 0.0) {
                ce.CaricoNetto(j, 1) = sx.CaricoNetto(j, 1) = dx.CaricoNetto(j, 1) = 0.0f;
            } else {
                // The edge values are stored as they come, without a sign test.
                ce.CaricoNetto(j, 1) = static_cast<Single>(qc);
                sx.CaricoNetto(j, 1) = static_cast<Single>(Pressione(el.PressioniSX, s, c) + sigma0);
                dx.CaricoNetto(j, 1) = static_cast<Single>(Pressione(el.PressioniDX, s, c) + sigma0);
            }
        }
}

void PressioniPlinto(Long e, const Elemento& el, Long primo, Long nCmb, double sigma0) {
    for (Long j = 1; j <= nCmb; ++j) {
        const CombElemento A = Azioni(e, Colonna(j));
        const Single N = A.N;
        const Single MB = A.EccB * N, ML = A.EccL * N;
        // The local frame is the plinth's own: x along Dx, y along Dy, so the
        // corners fall on the outline's S-E, N-E, N-O and S-O points at any
        // rotation. The pressures are solved for the moments of the load
        // about the centre of the base, N ey about x and N ex about y, with
        // (ex, ey) the point where the load acts. With the moments of the
        // structural model carried to that centre (Mx', My', right-hand rule,
        // z up), ex = -My'/N and ey = Mx'/N; the stored eccentricities are
        // EccB = Mx'/N, EccL = -My'/N with L along x (Dy <= Dx), and
        // EccB = My'/N, EccL = Mx'/N with B along x, where ex is then -EccB.
        Single M1, M2, a, b;
        if (el.BLungoX == 0) {  // local x along L
            M1 = MB;
            M2 = ML;
            a = el.L / 2;
            b = -el.B / 2;
        } else {  // local x along B
            M1 = ML;
            M2 = -MB;
            a = el.B / 2;
            b = -el.L / 2;
        }
        std::array<Single, 5> X{0, a, -a, -a, a}, Y{0, b, b, -b, -b};
        Integer codice = 0, numZero = 0;
        std::array<double, 6> p{};
        std::array<Single, 6> xc{}, yc{};
        std::array<Integer, 6> zeri{};
        PressioniContatto(X, Y, N, M1, M2, codice, p, xc, yc, zeri, numZero);
        if (codice == kContattoPieno || codice == kContattoParziale) {
            const double pc = (p[1] + p[2] + p[3] + p[4]) / 4.0 + sigma0;
            MemorizzaPressioniPunti(Ris.PuntiCedimento, j, primo, 5.0f * el.B, pc, p[1] + sigma0, p[4] + sigma0,
                                    p[3] + sigma0, p[2] + sigma0);
        } else if (codice < 0 && codice >= kContattoEccX) {
            // Every combination with a number gets its code, those of type 0
            // (allowable stresses) included.
            if (A.Numero != 0 && A.Tipo >= 0) {
                const Long punto = codice == kContattoAzioniNulle    ? kCodiceAzioniNulle
                                   : codice == kContattoNonCompresso ? kCodiceSforzoNormale
                                                                     : kCodiceFlessione;
                for (Long k = 1; k <= 9; ++k) Ris.PuntiCedimento[primo + k].CodiciErrore[j] = punto;
            }
            LatiPlintoAlCentro(Ris.PuntiCedimento, j, primo);
            for (Long k = 1; k <= 9; ++k) Ris.PuntiCedimento[primo + k].CaricoNetto(j, 1) = 0.0f;
        }
    }
}

bool QualchePuntoCalcolato() {
    for (Long p = 1; p <= Ris.PuntiCedimento.limite(); ++p)
        if (PuntoCedimentoCalcolato(Ris.PuntiCedimento[p])) return true;
    return false;
}

}  // namespace

long PosaPuntiCedimenti() {
    Ris.MaxLivelliCedimento = 0;
    Ris.NodiMappaCedimenti.ridimensiona(0);
    Ris.StratiSottoElementi.ridimensiona(0);
    Ris.PuntiCedimento.ridimensiona(0);
    // An empty model sizes the combination headers 0..0.
    const Long colonne1 = (Mod.NumElementi >= 1 && Mod.Elementi.limite() >= 1) ? std::max<Long>(0, Mod.Elementi[1].NumComb) : 0;
    Ris.TestateCmbCedimenti.ridimensiona(colonne1);

    const Long nSup = std::max<Long>(0, std::min<Long>(Mod.NumeroElementiSup, static_cast<Long>(Mod.ElencoElementiSup.size()) - 1));
    const Long nCmb = std::max<Long>(0, std::min<Long>(Mod.NumCmbCedimenti, static_cast<Long>(Mod.CmbCedimenti.size())));
    AvanzamentoCalcolo(0, nSup);

    ContestoStratiSotto strati;
    for (Long i = 1; i <= nSup; ++i) {
        AvanzamentoCalcolo(i, nSup);
        Ris.StratiSottoElementi.ridimensionaConservando(i);
        const Long e = Mod.ElencoElementiSup[static_cast<std::size_t>(i)];
        if (e < 1 || e > Mod.Elementi.limite()) continue;
        NotaElementoInCalcolo(e);
        const Elemento& el = Mod.Elementi[e];
        const double sigma0 = TensioneLitostaticaBase(e, strati);
        const Long primo = Ris.PuntiCedimento.limite();
        const Long n = AccodaPuntiElemento(e, i, nCmb, Ris.PuntiCedimento, Ris.NodiMappaCedimenti);

        Long codice = 0;
        Vettore<SottoStrato> lista(0);
        StratiSottoFondazione(e, codice, lista, strati);
        Ris.StratiSottoElementi[i].Elemento = e;
        Ris.StratiSottoElementi[i].Strati = std::move(lista);
        if (n == 0) continue;
        if (codice != 0)
            for (Long p = primo + 1; p <= primo + n; ++p) Ris.PuntiCedimento[p].CodiciErrore[0] = kStatoBaseOltreStratigrafia;
        for (Long p = primo + 1; p <= primo + n; ++p) {
            Ris.PuntiCedimento[p].Quote[1] = el.QuotaBase;
            Ris.PuntiCedimento[p].PosizioneElenco = i;
        }
        const std::string genere = el.Genere();
        if (genere == "PLT")
            PressioniPlatea(e, primo, n, nCmb, sigma0);
        else if (genere == "TRV")
            PressioniTrave(el, primo, n, nCmb, sigma0);
        else if (genere == "PLN")
            PressioniPlinto(e, el, primo, nCmb, sigma0);
    }

    return Ris.PuntiCedimento.limite();
}

std::string CalcolaCedimentiSuperficiali(const OpzioniCedimenti& opzioni) {
    // A mat without its mesh would load the ground at points of unknown
    // position: the run is refused and the settlement tables stay as they
    // were.
    if (const Long e = ElementoPlateaSenzaNodi(); e != 0) return TestoRTF(TestoNodiPlateeMancanti(e), 20, 0, 1);
    // Two phases on one scale: the points of each element, then the stresses
    // and settlements of each point, by far the longer.
    const bool inglese = Mod.LinguaInglese != 0;
    const FasiCalcolo fasi({{inglese ? "points" : "punti", kPesoPosa},
                            {inglese ? "stresses and settlements" : "tensioni e cedimenti", kPesoTensioni}});
    IniziaFase(1);
    PosaPuntiCedimenti();
    // Stresses and settlements of every point.
    const Long nPunti = Ris.PuntiCedimento.limite();
    IniziaFase(2);
    AvanzamentoCalcolo(0, nPunti);
    const ContestoTensioni tensioni;
    const ImpostazioniCedimenti imp = ImpostazioniCedimenti::Correnti();
    const TabelleCedimenti t = TabelleCedimenti::Correnti();
    if (opzioni.Veloce) {
        IncrementiTensioneTuttiPunti(tensioni, imp, t, opzioni.Thread,
                                     [](long fatti, long totale) { AvanzamentoCalcolo(fatti, totale); });
    } else {
        for (Long p = 1; p <= nPunti; ++p) {
            AvanzamentoCalcolo(p, nPunti);
            NotaElementoInCalcolo(Ris.PuntiCedimento[p].Elemento);
            if (Ris.PuntiCedimento[p].CodiciErrore[0] < 1) IncrementiTensioneSuperficiali(p, tensioni, imp, t);
        }
    }

    // Marks: every point and cell of the listed elements.
    for (Long p = 1; p <= nPunti; ++p)
        if (Ris.PuntiCedimento[p].PosizioneElenco >= 1) Ris.PuntiCedimento[p].Calcolato = 1;
    for (Long j = 1; j <= Ris.NodiMappaCedimenti.limite(); ++j)
        if (Ris.NodiMappaCedimenti[j].PosizioneElenco >= 1) Ris.NodiMappaCedimenti[j].Calcolata = 1;
    // The largest settlement of every unit, which the maps and the archive
    // read.
    MassimiCedimentiUnita();

    const std::string s = TestoErroriCedimenti();
    std::string r;
    if (!s.empty())
        r = TestoRTF("Attenzione, ci sono elementi con errori di calcolo!", 20, 0, 1) + TestoRTF("\\par ", 20, 0, 0) +
            TestoPerRTF(s);
    else
        r = TestoRTF("Tutti gli elementi risultano correttamente calcolati.\\par ", 20, 0, 1);
    // A run whose every element could not be computed (no point reached a
    // settlement) shows no settlement: it does not count as done.
    if (nPunti > 0 && !QualchePuntoCalcolato()) {
        Mod.FlagCedimentiSup = 0;
        return r + TestoRTF("\\par ", 20, 0, 0) + ChiusuraNessunElementoCalcolato();
    }
    Mod.FlagCedimentiSup = 1;
    return r;
}

std::string TestoTempoCalcolo(long long secondi) {
    if (secondi < 0) secondi = 0;
    const long long giorni = secondi / 86400;
    secondi %= 86400;
    auto due = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    std::string t = "\\par Tempo di calcolo impiegato: ";
    if (giorni >= 1) t += std::to_string(giorni) + " giorni e ";
    return t + due(secondi / 3600) + ":" + due(secondi / 60 % 60) + ":" + due(secondi % 60) + ".";
}

void StampaRiepilogoCedimenti(std::ostream& out) {
    const Long nCmb = std::max<Long>(0, std::min<Long>(Mod.NumCmbCedimenti, static_cast<Long>(Mod.CmbCedimenti.size())));
    for (Long p = 1; p <= Ris.PuntiCedimento.limite(); ++p) {
        const PuntoCedimento& P = Ris.PuntiCedimento[p];
        Long migliore = 0;
        Single massimo = 0;
        for (Long j = 1; j <= nCmb && j <= P.Cedimento.limite(); ++j)
            if (migliore == 0 || std::fabs(P.Cedimento[j]) > std::fabs(massimo)) {
                migliore = j;
                massimo = P.Cedimento[j];
            }
        out << "Cedimento " << p << " elemento " << P.Elemento << " \"" << P.Etichetta.rifilato() << "\" stato "
            << (P.CodiciErrore.vuoto() ? 0 : P.CodiciErrore[0]) << " Cmb " << (migliore > 0 ? Colonna(migliore) : 0)
            << " Cedimento " << NumeroOppureNC(PuntoCedimentoCalcolato(P), massimo, 4) << '\n';
    }
}

}  // namespace vantora
