/*
 * Works out chart extents in two stages that meet in ScalaGrafico(). MaxRapportoElemento or
 * ScalaGraficiPali first scans the results and leaves raw maxima there; ScalaGraficoRisultati then
 * turns those maxima into axis extents and passes them to FattoriScalaGrafico. The second stage
 * reads no results itself, so it must follow the first whenever the element or the display mode
 * changes. Both stages branch on TipoVista, which has to stay the same between them.
 */
#include "present/results/charts/scale.h"

#include <cmath>
#include <cstdlib>

#include "core/combinations.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "piles/capacity/pile_records.h"
#include "piles/winkler/curves.h"
#include "present/window/stato_finestra.h"
#include "present/results/charts/primitive.h"
#include "present/results/charts/stato_grafico.h"

namespace vantora::grafici {

namespace {

// The scales only read the job: they take it through these, so that a
// write into it does not compile here, but for the chart's refusal
// (Mod.AnnullaOperazione), the window's state the caller reads.
const Modello& lavoro = Mod;
const Risultati& risultati = Ris;

// Column c of the combination list at position i, or -1 when the list
// does not hold it.
Long Colonna(const std::vector<Long>& elenco, Long i) {
    return i >= 0 && static_cast<std::size_t>(i) < elenco.size() ? elenco[static_cast<std::size_t>(i)] : -1;
}

// The largest of `massimo` and the value of a slot that exists.
void Prendi(Single& massimo, const Vettore<Single>& valori, Long c) {
    // With a maximum that starts from 0, a ratio of -1 or a value that is not a number never
    // passes the comparison.
    if (SlotPresente(valori, c) && valori[c] > massimo) massimo = valori[c];
}

// The points of one curve set at row d, when the row and its count are
// whole: false for a row outside the table or a count beyond the row.
bool CurvaIntegra(const Matrice<PuntoCurva>& curve, const Vettore<Integer>& numero, Long d) {
    // Row d must be inside both tables before numero[d] is read; the upper bounds are inclusive. A
    // count of zero or less passes and adds nothing in MassimiCurva.
    if (d < 0 || d > curve.righe() || d > numero.limite()) return false;
    return numero[d] <= curve.colonne();
}

// Raises the two maxima in place, so calling it for set A and then set B gives their common
// envelope. Points (100, 5) and (80, 12) give 100 and 12, taken from different points.
void MassimiCurva(const Matrice<PuntoCurva>& curve, const Vettore<Integer>& numero, Long d, Single& carico,
                  Single& cedimento) {
    for (Long p = 1; p <= numero[d] && p <= curve.colonne(); ++p) {
        const PuntoCurva& q = curve(d, p);
        if (q.Carico > carico) carico = q.Carico;
        if (q.Cedimento > cedimento) cedimento = q.Cedimento;
    }
}

}  // namespace

void MaxRapportoElemento(Long elemento) {
    StatoScalaGrafico& g = ScalaGrafico();
    g.MaxRapportoGrafico = 0;
    const Integer tv = ui::StatoFinestra().TipoVista;
    const Matrice<RisultatoPortanza>& r = risultati.RisultatiPortanza;
    for (Long i = 0; i < lavoro.NumCmbValidePortanza; ++i) {
        const Long c = Colonna(lavoro.CmbValidePortanza, i);
        if (c < 0 || elemento < 0 || elemento > r.righe() || c > r.colonne()) continue;
        const RisultatoPortanza& p = r(elemento, c);
        const Single v = tv == 3 ? p.RapportoQ : tv == 5 ? p.RapportoTL : tv == 7 ? p.RapportoTB : 0.0f;
        if (v > g.MaxRapportoGrafico) g.MaxRapportoGrafico = v;
    }
    // GraficoVerifiche puts bar n between n - 0.8 and n - 0.2 with at most 16 bars, so 17 leaves
    // free space after the last one.
    g.MaxXRapportoGrafico = 17.0f;
    g.MaxRapportoGrafico = g.MaxRapportoGrafico * 1.05f;
}

void ScalaGraficoRisultati() {
    StatoScalaGrafico& g = ScalaGrafico();
    if (ui::StatoFinestra().TipoVista < 30) {
        g.MaxXGrafico = g.MaxXRapportoGrafico;
        const Single m = g.MaxRapportoGrafico;
        // A raw maximum of 0.84 gives 1.1, 0.3 gives 0.5 and 0 gives 0.1, so the y extent is not
        // zero when there are no ratios; 1.26 stays as it is.
        g.MaxYGrafico = m >= 1 ? m : m >= 0.5f ? 1.1f : m >= 0.25f ? 0.5f : m >= 0.1f ? 0.25f : 0.1f;
        FattoriScalaGrafico(0, g.MaxXGrafico, 0, g.MaxYGrafico);
        return;
    }
    g.MaxXGrafico = g.MaxCaricoTrasferimento;
    g.MaxYGrafico = g.MaxCedimentoTrasferimento;
    FattoriScalaGrafico(0, g.MaxCaricoTrasferimento, 0, g.MaxCedimentoTrasferimento);
    // A maximum that is not a number counts as missing too.
    if (!(g.MaxCaricoTrasferimento > 1e-7f) || !(g.MaxCedimentoTrasferimento > 1e-6f)) {
        MostraMessaggio("Cedimenti nulli o non calcolati. Grafico della curva Carico/Cedimento non disponibile",
                        TitoloAvviso(), Icona::Avviso);
        Mod.AnnullaOperazione = -1;
        return;
    }
    if (g.ScalaSoloCurve != 0) {
        Mod.AnnullaOperazione = 0;
        return;
    }
    // The larger ratio scales both axes, so the curves keep their proportions and the working
    // points fit. Curves reaching 1000 and 20 with working maxima 500 and 30 give 0.5 and 1.5,
    // hence X = 1575 and Y = 31.5. The checks above keep both divisors above zero.
    const Single gx = g.MaxNPalo / g.MaxCaricoTrasferimento;
    const Single hy = g.MaxCedimentoPalo / g.MaxCedimentoTrasferimento;
    const Single s = gx > hy ? gx : hy;
    const Single X = g.MaxCaricoTrasferimento * s * 1.05f;
    const Single Y = g.MaxCedimentoTrasferimento * s * 1.05f;
    g.MaxXGrafico = X;
    g.MaxYGrafico = Y;
    FattoriScalaGrafico(0, X, 0, Y);
    Mod.AnnullaOperazione = 0;
}

void ScalaGraficiPali(Long k) {
    StatoScalaGrafico& g = ScalaGrafico();
    const Integer tv = ui::StatoFinestra().TipoVista;
    const Long elemento = Colonna(lavoro.ElencoElementiPali, k);
    const Long numPali = elemento >= 1 ? NumeroPaliElemento(elemento) : 0;

    if (tv == 23 || tv == 25) {
        g.MaxRapportoGrafico = 0;
        for (Long i = 0; i < lavoro.NumCmbValidePortanza; ++i) {
            const Long c = Colonna(lavoro.CmbValidePortanza, i);
            for (Long p = 1; p <= numPali; ++p) {
                const RisultatoPalo* palo = PaloRisultato(k, p);
                if (!palo) continue;
                if (tv == 23) {
                    // Both ratios count here whatever the sign of the axial force, while
                    // RapportoPali picks one by that sign; the extent covers either choice.
                    Prendi(g.MaxRapportoGrafico, palo->RapportoCompressione, c);
                    Prendi(g.MaxRapportoGrafico, palo->RapportoTrazione, c);
                } else {
                    Prendi(g.MaxRapportoGrafico, palo->RapportoOrizzontale, c);
                }
            }
        }
        g.MaxRapportoGrafico = g.MaxRapportoGrafico * 1.1f;
        g.MaxXRapportoGrafico = 17.0f;
        return;
    }

    g.MaxCaricoTrasferimento = 0;
    g.MaxCedimentoTrasferimento = 0;
    if (elemento >= 1 && elemento <= lavoro.NumElementi && elemento <= lavoro.Elementi.limite()) {
        const Long d = lavoro.Elementi[elemento].IndiceArchivioPali;
        // One damaged set discards both, leaving the maxima at 0, which ScalaGraficoRisultati
        // reports as a missing chart.
        if (CurvaIntegra(CurveTrasferimentoA, NumPuntiCurveA, d) && CurvaIntegra(CurveTrasferimentoB, NumPuntiCurveB, d)) {
            MassimiCurva(CurveTrasferimentoA, NumPuntiCurveA, d, g.MaxCaricoTrasferimento, g.MaxCedimentoTrasferimento);
            MassimiCurva(CurveTrasferimentoB, NumPuntiCurveB, d, g.MaxCaricoTrasferimento, g.MaxCedimentoTrasferimento);
        }
    }

    g.MaxNPalo = 0;
    g.MaxCedimentoPalo = 0;
    g.CmbMaxCedimentoPalo = -1;
    for (Long i = 0; i < lavoro.NumCmbCedimenti; ++i) {
        const Long c = Colonna(lavoro.CmbCedimenti, i);
        if (c < 0) continue;
        // The first usable column stands in until some settlement exceeds 0, so -1 remains only
        // when no settlement combination is usable.
        if (g.CmbMaxCedimentoPalo == -1) g.CmbMaxCedimentoPalo = static_cast<Integer>(c);
        for (Long p = 1; p <= numPali; ++p) {
            const RisultatoPalo* palo = PaloRisultato(k, p);
            if (!palo) continue;
            if (SlotPresente(palo->SforzoAssiale, c)) {
                // The sign is dropped so that compression, negative in RapportoPali, counts as
                // well; -45000 becomes 450.
                const Single n = std::fabs(palo->SforzoAssiale[c]) / 100.0f;
                if (n > g.MaxNPalo) g.MaxNPalo = n;
            }
            if (SlotPresente(palo->Cedimento, c) && palo->Cedimento[c] > g.MaxCedimentoPalo) {
                g.MaxCedimentoPalo = palo->Cedimento[c];
                g.CmbMaxCedimentoPalo = static_cast<Integer>(c);
            }
        }
    }
    // Working settlement 3 with curves reaching 100: 100 / 5 = 20 exceeds 3, so the extent becomes
    // 30. Settlements up to 2 leave it alone.
    if (g.MaxCedimentoPalo > 2.0f && g.MaxCedimentoTrasferimento / 5.0f > g.MaxCedimentoPalo)
        g.MaxCedimentoTrasferimento = 10.0f * g.MaxCedimentoPalo;
    g.MaxCaricoTrasferimento = g.MaxCaricoTrasferimento * 1.05f;
}

}  // namespace vantora::grafici
