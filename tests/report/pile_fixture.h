// A small deep-foundation job held in memory for the report tests: a bored
// single pile, a bored cap on six piles ("PLP 10"), a beam (not a pile) and
// a micropile cap on four piles ("PLP 7"), four combinations each (column 1
// static, 2 seismic, both used for bearing and settlements; 3 used for the
// settlements only; 4 used for neither), pile results filled directly.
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

class LavoroPali {
public:
    RegistroMessaggi messaggi;
    CartellaTemporanea programma;  // program folder without templates

    static constexpr Long kColonne = 4;

    LavoroPali() {
        std::filesystem::create_directories(programma.percorso() / "Data");
        ImpostaCartellaProgramma(programma.percorso().string());
        Mod = Modello{};
        Ris = Risultati{};
        Imp = Impostazioni{};
        DefaultSuperficiali();
        DefaultProfonde();
        Imp.RelIntroTeorie = Imp.RelDatiGeometrici = Imp.RelSoloGravose = Imp.RelSoloMacro = 1;
        RelFiltroN = 0;
        RelSogliaN = 0;
        Imp.IndiceUnitaLunghezza = 1;  // cm
        Imp.IndiceUnitaForza = 6;      // daN
        AggiornaFattoriUnita();
        ImpostaSeparatoreDecimale('.');
        Mod.LinguaInglese = 0;
        Mod.SiglaNonVerificato = "N.V.";
        Mod.SiglaGradi = "Gradi°";
        Mod.Normativa = 6;
        Mod.TitoloLavoro = "Pali.vtr";
        Mod.FlagCombPortanza.fill(0);
        Mod.FlagCombCedimenti.fill(0);
        // Type 1 static and seismic: both checks; type 2: settlements only.
        for (int slot : {2, 3}) Mod.FlagCombPortanza[static_cast<std::size_t>(slot)] = 1;
        for (int slot : {2, 3, 10}) Mod.FlagCombCedimenti[static_cast<std::size_t>(slot)] = 1;
        ImpostaMessaggi(&messaggi);
        Costruisci();
    }
    ~LavoroPali() {
        ImpostaMessaggi(nullptr);
        ImpostaCartellaProgramma("");
        ImpostaSeparatoreDecimale('.');
    }
    LavoroPali(const LavoroPali&) = delete;
    LavoroPali& operator=(const LavoroPali&) = delete;

    // The results of the k-th pile element.
    static RisultatoPali& Record(Long k) { return Ris.RisultatiPali[k]; }

private:
    static void Elemento_(Long i, const char* tipo, Long numero, Long tipoPalo) {
        Elemento& e = Mod.Elementi[i];
        e.Tipo = tipo;
        e.Numero = numero;
        e.Nome = "Elem " + std::to_string(numero);
        e.X1 = 100.0f * static_cast<Single>(i);
        e.Y1 = 50;
        e.QuotaBase = 120;
        e.H = 80;
        e.Angolo = 30;
        e.Gruppo = 2;
        e.Strat.Id = 1;
        e.NumComb = kColonne;
        e.TipoPalo = tipoPalo;
        e.TipoIniezione = 2;
        e.TipoTerreno = 1;
        e.DiametroPalo = 60;
        e.LunghezzaPalo = 1200;
        e.TrattoSvettante = 20;
        e.DistanzaBordo = 50;
        e.InterasseX = 180;
        e.InterasseY = 150;
        e.EffGruppoV = 1;
        e.EffGruppoC = 0.9f;
        e.EffGruppoT = 0.8f;
        e.SvincoloTesta = 1;
        e.VincoloPiedeRot = 0;
        e.VincoloPiedeOriz = 1;
        e.VincoloPiedeVert = 1;
    }

    static void Costruisci() {
        const Long n = 4;
        Mod.NumElementi = n;
        Mod.Elementi.ridimensiona(n);
        Mod.CombElementi.ridimensiona(n, kColonne);
        Elemento_(1, "PAL", 11, 2);
        Elemento_(2, "PLP 10", 12, 2);
        Elemento_(3, "TRV", 13, 0);
        Elemento_(4, "PLP 7", 14, 3);
        const Integer tipi[kColonne + 1] = {0, 1, 1, 2, 3};
        const Integer sismi[kColonne + 1] = {0, 0, 50, 0, 0};
        for (Long i = 1; i <= n; ++i)
            for (Long c = 1; c <= kColonne; ++c) {
                CombElemento& a = Mod.CombElementi(i, c);
                a.Numero = 6 + c;  // 7, 8, 9, 10
                a.Tipo = tipi[c];
                a.Sisma = sismi[c];
                a.N = -30000.0f * static_cast<Single>(c);
                a.TL = 1000;
                a.TB = 2000;
                a.EccL = 3000;
                a.EccB = 4000;
            }

        Mod.NumStratigrafie = 1;
        Mod.Stratigrafie.ridimensiona(1);
        Mod.Stratigrafie[0].Id = 1;
        Mod.Stratigrafie[0].Nome = "Stratigrafia P";
        Mod.Stratigrafie[0].QuotaFalda = -1;
        Mod.Stratigrafie[0].NumStrati = 0;

        Mod.ElencoElementiPali = {0, 1, 2, 4};
        Mod.NumeroElementiPali = 3;
        Ris.RisultatiPali.ridimensiona(3);
        const Long elementi[4] = {0, 1, 2, 4};
        for (Long k = 1; k <= 3; ++k) {
            const Long e = elementi[k];
            RisultatoPali& r = Ris.RisultatiPali[k];
            const Long pali = NumeroPaliElemento(e);
            DimensionaRisultatoPali(r, kColonne, pali);
            r.Elemento = e;
            r.NqPunta = 25.5f;
            r.SigmaPunta = 2.25f;
            r.FiPunta = 32;
            r.NcPunta = 40.125f;
            r.CoesionePunta = 0.1f;
            r.PortataLaterale = 50000;
            r.PortataPunta = 80000;
            r.PortataBulbo = 0;
            r.AttritoNegativo = 0;
            r.PesoPalo = 8000;
            for (Long c = 1; c <= kColonne; ++c) {
                r.ResistenzaCompressione[c] = 100000;
                r.ResistenzaTrazione[c] = 40000;
            }
            for (Long q = 1; q <= pali; ++q) {
                RisultatoPalo& p = r.Pali[q];
                p.X = 10.0f * static_cast<Single>(q);
                p.Y = -5.0f * static_cast<Single>(q);
                for (Long c = 1; c <= kColonne; ++c) {
                    p.NumeroCombinazione[c] = Mod.CombElementi(e, c).Numero;
                    p.SforzoAssiale[c] = -10000.0f * static_cast<Single>(c);
                    p.RapportoCompressione[c] = 0.1f * static_cast<Single>(c);
                    p.RapportoTrazione[c] = 0;
                    p.Cedimento[c] = static_cast<Single>(c);
                    p.SforzoTrasversale[c] = 500;
                    p.MeccanismoRottura[c] = 3;
                    p.MomentoResistente[c] = 250000;
                    p.ResistenzaTrasversale[c] = 5000;
                    p.RapportoOrizzontale[c] = 0.1f;
                }
            }
        }
        Mod.FlagPortanzaPali = 1;
        Mod.FlagCedimentiPali = 1;
    }
};

}  // namespace vantora::test
