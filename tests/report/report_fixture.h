// A small shallow job held in memory for the report tests: a beam, a
// plinth, a mat of four elements (one macro-mat), one stratigraphy of three
// layers, two combinations (the second seismic), bearing results and
// settlement points filled directly.
#pragma once

#include <filesystem>
#include <string>

#include "core/combinations.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/folders.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/settings.h"
#include "core/units.h"
#include "report/relazione.h"
#include "shallow/bearing/governing.h"
#include "tests/support/temp_dir.h"

namespace vantora::test {

// The mechanical values are the same for each soil; only the code, the behaviour and the name
// differ. Changing a number here changes each layer and so the expected reports.
inline Terreno SuoloRelazione(Long codice, Long comportamento, const char* nome) {
    Terreno t;
    t.Codice = codice;
    t.Nome = nome;
    t.Comportamento = comportamento;
    t.Gamma = 0.0018f;
    t.GammaSat = 0.002f;
    t.Phi = 30;
    t.C = 0.05f;
    t.Cu = 0.8f;
    t.E = 150;
    t.Eed = 90;
    t.Nu = 0.3f;
    t.Dr = 50;
    t.RQD = 70;
    t.Alfa = 0.5f;
    return t;
}

// Owns the global state of one test. The constructor replaces Mod, Ris and Imp and registers the
// message list; the destructor undoes the registrations and the report filters but leaves Mod, Ris
// and Imp filled. Two objects should not be alive together, since they would share the same
// globals and the first one destroyed would unregister the other's messages.
class LavoroRelazione {
public:
    // Registered by address, so it must live as long as messages can arrive. The destructor's body
    // clears the registration before the members are destroyed.
    RegistroMessaggi messaggi;
    // The program folder: empty, so no template is found.
    CartellaTemporanea programma;

    LavoroRelazione() {
        std::filesystem::create_directories(programma.percorso() / "Data");
        ImpostaCartellaProgramma(programma.percorso().string());
        // Whole-object assignment removes whatever an earlier test left, including fields this
        // fixture does not set. The defaults and the settings below must follow it, or they would
        // be wiped.
        Mod = Modello{};
        Ris = Risultati{};
        Imp = Impostazioni{};
        DefaultSuperficiali();
        Imp.RelIntroTeorie = Imp.RelDatiGeometrici = Imp.RelSoloGravose = Imp.RelSoloMacro = 1;
        RelFiltroN = 0;
        RelSogliaN = 0;
        Imp.IndiceUnitaLunghezza = 1;  // cm
        Imp.IndiceUnitaForza = 6;      // daN
        // Has to come after the two unit indexes, since the conversion factors are updated from
        // them.
        AggiornaFattoriUnita();
        ImpostaSeparatoreDecimale('.');
        Mod.SiglaNonVerificato = "N.V.";
        Mod.SiglaGradi = "Gradi°";
        Mod.Normativa = 6;
        Mod.TitoloLavoro = "Prova.vtr";
        Mod.FlagCombPortanza.fill(1);
        Mod.FlagCombCedimenti.fill(1);
        // Registered before the job is built, so a message raised while building is kept too.
        ImpostaMessaggi(&messaggi);
        Costruisci();
    }
    ~LavoroRelazione() {
        ImpostaMessaggi(nullptr);
        ImpostaCartellaProgramma("");
        ImpostaSeparatoreDecimale('.');
        RelFiltroN = 0;
        RelSogliaN = 0;
    }
    // A copy would clear the registrations in its own destructor while the first object was still
    // in use.
    LavoroRelazione(const LavoroRelazione&) = delete;
    LavoroRelazione& operator=(const LavoroRelazione&) = delete;

    // Columns of the action tables, one per combination.
    static constexpr Long kColonne = 2;

private:
    // Fills one row of Mod.Elementi, which must already have been sized. Element 3 gets number
    // 103, so a report that printed the index in place of the number would be noticed.
    static void Elemento_(Long i, const char* tipo, const char* nome, Single b, Single l) {
        Elemento& e = Mod.Elementi[i];
        e.Tipo = tipo;
        e.Numero = 100 + i;
        e.Nome = nome;
        e.B = b;
        e.L = l;
        e.LTravata = l;
        e.H = 80;
        e.QuotaBase = 150;
        e.NumComb = kColonne;
        e.Strat.Id = 1;
        e.Area = 31415.9265f;  // a circle 200 cm across
        e.Nodi = {1, 2, 3, 4};
    }

    // Sizes each table before filling it. The order also matters between tables: the mat's actions
    // are copied from those of element 3, and the bearing ratios are computed from both.
    void Costruisci() {
        const Long n = 6;
        Mod.NumElementi = n;
        Mod.Elementi.ridimensiona(n);
        Mod.CombElementi.ridimensiona(n, kColonne);
        Elemento_(1, "TRV", "Trave 1", 100, 600);
        Elemento_(2, "PLN 1", "Plinto 2", 200, 200);
        for (Long i = 3; i <= 6; ++i) {
            Elemento_(i, "PLT", ("Platea " + std::to_string(i)).c_str(), 1000, 1200);
            // The same 7 opens the MacroPlatea row below and ties the four elements to one mat.
            Mod.Elementi[i].NumMacroPlatea = 7;
        }
        Mod.Elementi[6].Nodi = {1, 2, 3, 1};  // a triangle
        for (Long i = 1; i <= n; ++i)
            for (Long c = 1; c <= kColonne; ++c) {
                CombElemento& a = Mod.CombElementi(i, c);
                // Combinations are numbered 11 and 12 in columns 1 and 2, so number and column
                // cannot be confused in the text.
                a.Numero = 10 + c;
                a.Tipo = 1;
                a.Sisma = c == 2 ? 50 : 0;
                a.EccB = 2;
                a.EccL = 3;
                // Most actions grow with the column, so the second combination governs: TB is 1000
                // and then 2000.
                a.TB = 1000.0f * static_cast<Single>(c);
                a.TL = -500;
                a.N = -20000.0f * static_cast<Single>(c);
                a.TTmin = 0.5f;
                a.TTmax = 1.2f * static_cast<Single>(c);
                if (i <= 2) {
                    // The beam's and the plinth's soil pressures as the
                    // structural model lists them: the larger compression,
                    // 1.2 daN/cm2 per column, first.
                    a.TTmin = -1.2f * static_cast<Single>(c);
                    a.TTmax = -0.5f;
                }
            }
        Mod.MacroPlatee.ridimensiona(1);
        Mod.MacroPlatee[1] = MacroPlatea{7, 3};
        Mod.CombMacroPlatee.ridimensiona(1, kColonne);
        for (Long c = 1; c <= kColonne; ++c) {
            CombElemento& m = Mod.CombMacroPlatee(1, c);
            // The copy brings over numbers, type and forces; the two pressures must be overwritten
            // after it, not before.
            m = Mod.CombElementi(3, c);
            // The mat's nodal pressures: the largest compression in TTmax.
            m.TTmin = -0.5f;
            m.TTmax = -1.2f * static_cast<Single>(c);
        }

        Mod.CmbValidePortanza = {1, 2, 0};
        Mod.NumCmbValidePortanza = 2;
        Mod.TipiCmbPortanza.fill(0);
        Mod.TipiCmbPortanza[0] = SlotCombPortanza(1, 0);
        Mod.NumTipiCmbPortanza = 1;
        // If both combinations fall in the same slot it is listed once and the count stays 1.
        if (SlotCombPortanza(1, 50) != Mod.TipiCmbPortanza[0]) {
            Mod.TipiCmbPortanza[1] = SlotCombPortanza(1, 50);
            Mod.NumTipiCmbPortanza = 2;
        }
        Mod.CmbCedimenti = {1, 2, 0};
        Mod.NumCmbCedimenti = 2;
        // Position 0 is a filler: these lists are read from 1, and the counts leave it out.
        Mod.ElencoElementiSup = {0, 1, 2, 3, 4, 5, 6};
        Mod.NumeroElementiSup = 6;
        // Three units: the beam, the plinth and the mat, represented by element 3. Elements 4 to 6
        // are not listed separately.
        Mod.ElencoMacroElementi = {0, 1, 2, 3};
        Mod.NumeroMacroElementi = 3;

        // One stratigraphy of three layers (100, 150, 50 cm).
        Mod.NumStratigrafie = 1;
        Mod.Stratigrafie.ridimensiona(1);
        // The Id matches the Strat.Id given to the elements. This list is filled from index 0,
        // whereas the layers use row 1.
        Mod.Stratigrafie[0].Id = 1;
        Mod.Stratigrafie[0].Nome = "Stratigrafia A";
        Mod.Stratigrafie[0].QuotaFalda = 250;
        Mod.Stratigrafie[0].NumStrati = 3;
        Mod.Strati.ridimensiona(1, 3);
        const Single spessori[3] = {100, 150, 50};
        // The first and third layers share one soil, which gives the soil archive a repeated code.
        const Terreno suoli[3] = {SuoloRelazione(1, 1, "Argilla limosa"), SuoloRelazione(2, 2, "Sabbia"),
                                  SuoloRelazione(1, 1, "Argilla limosa")};
        for (Long k = 1; k <= 3; ++k) {
            Mod.Strati(1, k).Spessore = spessori[k - 1];
            Mod.Strati(1, k).Terreno = suoli[k - 1];
            Mod.Strati(1, k).CodiceTerreno = suoli[k - 1].Codice;
        }

        // Bearing results of the beam, the plinth and the mat (row 3).
        Ris.RisultatiPortanza.ridimensiona(n, kColonne);
        for (const Long u : {1, 2, 3})
            for (Long c = 1; c <= kColonne; ++c) {
                RisultatoPortanza& r = Ris.RisultatiPortanza(u, c);
                r.Elemento = u;
                r.QlimC = 1.0f;
                r.QlimQ = 2.0f;
                r.QlimG = 0.5f;
                r.QresP = 0.0f;
                // The sum of the three terms above: 1.0 + 2.0 + 0.5.
                r.Qlim = 3.5f;
                r.SigmaLitostatica = -0.27f;
                r.TBlim = 4000;
                r.TLlim = 5000;
                // The mat takes its resultant actions, not those of its first element.
                const CombElemento& a = u == 3 ? Mod.CombMacroPlatee(1, c) : Mod.CombElementi(u, c);
                // Gives 1.2 / 3.5 = 0.343 in column 1 and 0.686 in column 2.
                r.RapportoQ = 1.2f * static_cast<Single>(c) / r.Qlim;  // the larger compression
                r.RapportoTB = std::abs(a.TB) / r.TBlim;
                r.RapportoTL = std::abs(a.TL) / r.TLlim;
                // Each coefficient has its own value, from 1.25 to 22.25, so a swapped pair
                // changes the printed text.
                for (std::size_t k = 1; k <= 22; ++k) r.Coefficienti[k] = static_cast<Single>(k) + 0.25f;
            }

        // Settlement points: three per beam, plinth and mat element.
        Mod.FlagPortanzaSup = 1;
        Mod.FlagCedimentiSup = 1;
        Imp.MetodoCedimenti = 2;
        const Long np = 3 * n;
        Ris.PuntiCedimento.ridimensiona(np);
        Long p = 0;
        for (Long e = 1; e <= n; ++e)
            for (Long j = 0; j < 3; ++j) {
                // Points count from 1, hence the increment before use: element 2 starts at point
                // 4.
                PuntoCedimento& pt = Ris.PuntiCedimento[++p];
                pt.Elemento = e;
                pt.Etichetta = std::to_string(100 + e) + (j == 0 ? " CE" : j == 1 ? " SX" : " DX");
                pt.Tipo = Mod.Elementi[e].Tipo.str();
                pt.CodiciErrore.ridimensiona(2);
                pt.CaricoNetto.ridimensiona(2, 1);
                pt.Profondita.ridimensiona(2);
                pt.RapportoTensioni.ridimensiona(2);
                pt.Cedimento.ridimensiona(2);
                pt.CedimentoLibero.ridimensiona(2);
                for (Long k = 1; k <= 2; ++k) {
                    pt.CaricoNetto(k, 1) = 0.8f * static_cast<Single>(k);
                    pt.Profondita[k] = 400.0f + 10.0f * static_cast<Single>(j);
                    pt.RapportoTensioni[k] = 20.0f;
                    // For k = 2 and j = 2 this is -1.0 - 0.2 = -1.2, the largest settlement, in
                    // the combination numbered 12; the smallest is -0.5, for k = 1 and j = 0.
                    pt.Cedimento[k] = -0.5f * static_cast<Single>(k) - 0.1f * static_cast<Single>(j);
                    pt.CedimentoLibero[k] = -0.6f * static_cast<Single>(k) - 0.1f * static_cast<Single>(j);
                }
            }
    }
};

}  // namespace vantora::test
