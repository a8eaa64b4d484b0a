// A small job held in memory for the result texts, maps and CSV tests: a
// beam, a plinth, a mat of two elements (mat 7), a single pile and a cap on
// two piles; one stratigraphy of three layers (100, 150, 50 cm); two
// combination columns, the second seismic; results filled directly.
#pragma once

#include <string>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/settings.h"
#include "core/units.h"
#include "piles/capacity/pile_records.h"

namespace vantora::prova_risultati {

// Only the behaviour and the three strength values vary. Each soil comes out with code 1, which
// Costruisci replaces with the layer number.
inline Terreno Suolo(Long comportamento, Single phi, Single c, Single cu) {
    Terreno t;
    t.Codice = 1;
    t.Nome = "Suolo";
    t.Comportamento = comportamento;
    t.Gamma = 0.0018f;
    t.GammaSat = 0.002f;
    t.Phi = phi;
    t.C = c;
    t.Cu = cu;
    t.E = 150;
    t.Eed = 90;
    t.Nu = 0.3f;
    t.Alfa = 0.5f;
    t.RQD = 50;
    return t;
}

// The job lives in the globals Mod, Ris and Imp for as long as this object does. Keep one alive at
// a time: a second would overwrite the first, and whichever is destroyed first would clear the job
// for both.
class Lavoro {
public:
    RegistroMessaggi messaggi;
    static constexpr Long kColonne = 2;

    // Defaults are loaded into fresh settings before the units are chosen, and the factors are
    // updated after both unit indexes. Costruisci comes last, when the settings and the message
    // register are already in place.
    Lavoro() {
        Mod = Modello{};
        Ris = Risultati{};
        Imp = Impostazioni{};
        DefaultSuperficiali();
        DefaultProfonde();
        Imp.IndiceUnitaLunghezza = 1;  // cm
        Imp.IndiceUnitaForza = 6;      // daN
        AggiornaFattoriUnita();
        // Fixes the decimal sign, so that expected texts can be written with a point.
        ImpostaSeparatoreDecimale('.');
        ImpostaMessaggi(&messaggi);
        Costruisci();
    }
    ~Lavoro() {
        // The register is a member of this object, so the global pointer to it must be dropped
        // before the member is destroyed.
        ImpostaMessaggi(nullptr);
        ImpostaSeparatoreDecimale('.');
        Mod = Modello{};
        Ris = Risultati{};
    }
    // A copy would have its own register while the global pointer stayed on the first one, and its
    // destructor would clear the job still in use.
    Lavoro(const Lavoro&) = delete;
    Lavoro& operator=(const Lavoro&) = delete;

private:
    // Elements stand 1000 apart along X. Element 2 runs from X 2000 to 2200, its L of 200, and
    // from Y 450 to 550, its B of 100 centred on Y 500.
    static void Elemento_(Long i, const char* tipo, const char* nome) {
        Elemento& e = Mod.Elementi[i];
        e.Tipo = tipo;
        // Number and position differ on purpose of use: position 3 holds number 103, so the two
        // cannot be exchanged unnoticed.
        e.Numero = 100 + i;
        e.Nome = nome;
        e.B = 100;
        e.L = 200;
        e.QuotaBase = 80;
        e.NumComb = kColonne;
        e.Strat.Id = 1;
        e.Strat.NumStrati = 3;
        e.X1 = 1000.0f * static_cast<Single>(i);
        e.Y1 = 500;
        e.X2 = e.X1 + 200;
        e.Y2 = 500;
        e.Vertici = {PuntoPiano{e.X1, 450}, PuntoPiano{e.X1 + 200, 450}, PuntoPiano{e.X1 + 200, 550},
                     PuntoPiano{e.X1, 550}};
    }

    void Costruisci() {
        const Long n = 6;
        Mod.NumElementi = n;
        Mod.Elementi.ridimensiona(n);
        Mod.CombElementi.ridimensiona(n, kColonne);
        Elemento_(1, "TRV", "Trave 1");
        Elemento_(2, "PLN 1", "Plinto 2");
        Elemento_(3, "PLT", "Platea 3");
        Elemento_(4, "PLT", "Platea 4");
        Elemento_(5, "PAL", "Palo 5");
        Elemento_(6, "PLP 5", "Plinto pali 6");
        Mod.Elementi[3].NumMacroPlatea = 7;
        Mod.Elementi[4].NumMacroPlatea = 7;
        // Runs after Elemento_, whose base level of 80 is replaced by 150 for the two elements on
        // piles.
        for (Long i : {5, 6}) {
            Elemento& e = Mod.Elementi[i];
            e.QuotaBase = 150;
            e.LunghezzaPalo = 1200;
            e.DiametroPalo = 60;
            e.TipoPalo = 2;
            e.InterasseX = 180;
            e.InterasseY = 180;
        }
        for (Long i = 1; i <= n; ++i)
            for (Long c = 1; c <= kColonne; ++c) {
                CombElemento& a = Mod.CombElementi(i, c);
                a.Numero = 6 + c;  // 07 and 08
                a.Tipo = 1;
                a.Sisma = c == 2 ? 50 : 0;
            }
        Mod.MacroPlatee.ridimensiona(1);
        Mod.MacroPlatee[1] = MacroPlatea{7, 3};
        Mod.CombMacroPlatee.ridimensiona(1, kColonne);
        // The mat takes its combinations from element 3, one of its two elements, so this must
        // follow the loop that fills CombElementi.
        for (Long c = 1; c <= kColonne; ++c) Mod.CombMacroPlatee(1, c) = Mod.CombElementi(3, c);
        // These are the column positions 1 and 2, not the combination numbers 7 and 8.
        Mod.CmbValidePortanza = {1, 2};
        Mod.NumCmbValidePortanza = 2;
        Mod.CmbCedimenti = {1, 2};
        Mod.NumCmbCedimenti = 2;
        // The element lists are read from index 1, as the pile loop below does, so a zero fills
        // index 0 and the count leaves it out.
        Mod.ElencoElementiSup = {0, 1, 2, 3, 4};
        Mod.NumeroElementiSup = 4;
        // Three entries against four shallow elements, because the two elements of mat 7 count as
        // one here.
        Mod.ElencoMacroElementi = {0, 1, 2, 3};
        Mod.NumeroMacroElementi = 3;
        Mod.ElencoElementiPali = {0, 5, 6};
        Mod.NumeroElementiPali = 2;

        Mod.NumStratigrafie = 1;
        Mod.Stratigrafie.ridimensiona(1);
        Mod.Stratigrafie[0].Id = 1;
        Mod.Stratigrafie[0].NumStrati = 3;
        Mod.Strati.ridimensiona(1, 3);
        // The layers end at depths 100, 250 and 2250, so a pile from 150 with length 1200 ends at
        // 1350, inside the third.
        const Single spessori[3] = {100, 150, 2000};
        const Terreno suoli[3] = {Suolo(1, 0, 0, 0.8f), Suolo(2, 30, 0.05f, 0), Suolo(1, 0, 0.01f, 1.2f)};
        Mod.Stratigrafie[0].NumTerreni = 3;
        Mod.Stratigrafie[0].Nome = "Strat 1";
        Mod.Stratigrafie[0].QuotaFalda = -1;
        Mod.TerreniArchivio.ridimensiona(1, 3);
        for (Long k = 1; k <= 3; ++k) {
            Strato& l = Mod.Strati(1, k);
            l.Spessore = spessori[k - 1];
            l.Terreno = suoli[k - 1];
            // The code is set before the soil is copied to the archive, so layer and archive agree
            // on codes 1, 2 and 3.
            l.Terreno.Codice = k;
            l.CodiceTerreno = k;
            Mod.TerreniArchivio(1, k) = l.Terreno;
        }

        // Bearing: governing columns and the limits of the beam, plinth, mat.
        Mod.FlagPortanzaSup = 1;
        // There is a row for each of the six elements, but only the four shallow ones are filled.
        Ris.RisultatiPortanza.ridimensiona(n, kColonne);
        for (Long u = 1; u <= 4; ++u)
            for (Long c = 1; c <= kColonne; ++c) {
                RisultatoPortanza& r = Ris.RisultatiPortanza(u, c);
                r.Qlim = 2.0f * static_cast<Single>(c);
                r.TLlim = 5000;
                r.TBlim = 4000;
            }
        // The ratios are stored, not computed. The plinth has 1.25, the one value above 1, and
        // both mat elements have 0.75, which agrees with 1.5 over the first column's Qlim of 2.
        const Single rapporti[4] = {0.5f, 1.25f, 0.75f, 0.75f};
        for (Long u = 1; u <= 4; ++u) {
            Elemento& e = Mod.Elementi[u];
            e.RapportoPortanza = rapporti[u - 1];
            e.SigmaMaxPortanza = 1.5f;
            e.CmbPortanza = 1;
            // Consistent with the limits above: 1000 / 5000 = 0.2 along L and 400 / 4000 = 0.1
            // along B.
            e.RapportoScorrL = 0.2f;
            e.TLGovernante = 1000;
            e.CmbScorrL = 2;
            e.RapportoScorrT = 0.1f;
            e.TBGovernante = 400;
            e.CmbScorrT = 1;
        }

        // Winkler constants of the shallow elements.
        Mod.FlagWinklerSup = 1;
        Ris.RisultatiWinkler.ridimensiona(n);
        for (Long i = 1; i <= 4; ++i) {
            RisultatoWinkler& w = Ris.RisultatiWinkler[i];
            w.Elemento = i;
            // The constants grow with the position, 1.5, 3, 4.5 and 6, so a value shows which
            // element it came from.
            w.KVerticale = 1.5f * static_cast<Single>(i);
            w.KOrizzontale = 0.5f * static_cast<Single>(i);
            w.CaricoApplicato = 1.25f;
            w.CaricoNetto = 1.0f;
            w.CedimentoNetto = 0.75f;
            w.RapportoTensioni = 0.1234f;
            w.Profondita = 420;
        }

        // Piles: the single pile (position 1) and the cap on two piles (2).
        Mod.FlagPortanzaPali = 1;
        RicreaRisultatiPali(2);
        for (Long k = 1; k <= 2; ++k) {
            RisultatoPali& r = Ris.RisultatiPali[k];
            const Long piles = k == 1 ? 1 : 2;
            // The arrays of the element, and below those of each pile, must be sized before
            // anything is written to them.
            DimensionaRisultatoElemento(r, kColonne, piles);
            r.Elemento = Mod.ElencoElementiPali[static_cast<std::size_t>(k)];
            for (Long c = 1; c <= kColonne; ++c) {
                r.ResistenzaCompressione[c] = 90000;
                r.ResistenzaTrazione[c] = 30000;
            }
            for (Long p = 1; p <= piles; ++p) {
                RisultatoPalo& palo = r.Pali[p];
                DimensionaRisultatoPalo(palo, kColonne);
                for (Long c = 1; c <= kColonne; ++c) {
                    palo.NumeroCombinazione[c] = 6 + c;
                    // Compression is negative. Pile 1 carries 45000 of the 90000 resistance, ratio
                    // 0.5, and pile 2 carries 90000, ratio 1. The horizontal ratio is 2000 / 8000
                    // = 0.25.
                    palo.SforzoAssiale[c] = -45000.0f * static_cast<Single>(p);
                    palo.SforzoTrasversale[c] = 2000;
                    palo.ResistenzaTrasversale[c] = 8000;
                    palo.RapportoCompressione[c] = 0.5f * static_cast<Single>(p);
                    palo.RapportoTrazione[c] = 0;
                    palo.RapportoOrizzontale[c] = 0.25f;
                    palo.Cedimento[c] = 3.5f;
                }
            }
            Elemento& e = Mod.Elementi[r.Elemento];
            e.CmbPaloV = 1;
            e.CmbPaloO = 2;
            // The element keeps the ratio of its most loaded pile, the last one: 0.5 for the
            // single pile and 1 for the cap.
            e.RapportoPaloV = 0.5f * static_cast<Single>(piles);
            e.RapportoPaloO = 0.25f;
            e.CedimentoPalo = 3.5f;
            e.CmbCedimentoPalo = 1;
        }
    }
};

}  // namespace vantora::prova_risultati
