// Small fixtures for the lateral capacity tests: soils, a profile along the
// pile built by hand, the Broms settings, and a model with one stratigraphy
// and one pile element whose results and section are ready.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/settings.h"
#include "piles/capacity/pile_profile.h"
#include "piles/lateral/rotation_depth.h"
#include "piles/sections/pile_sections.h"

namespace vantora::prova {

inline Terreno Argilla(Single cu, Long codice = 1) {
    Terreno t;
    t.Codice = codice;
    t.Nome = "Argilla " + std::to_string(codice);
    t.Comportamento = 1;
    t.Gamma = 0.0019f;
    t.GammaSat = 0.002f;
    t.Cu = cu;
    t.E = 100;
    t.Nu = 0.4f;
    return t;
}

inline Terreno Sabbia(Single phi, Single gamma = 0.0018f, Long codice = 2, Single c = 0) {
    Terreno t;
    t.Codice = codice;
    t.Nome = "Sabbia " + std::to_string(codice);
    t.Comportamento = 2;
    t.Gamma = gamma;
    t.GammaSat = 0.002f;
    t.Phi = phi;
    t.C = c;
    t.E = 300;
    t.Nu = 0.3f;
    return t;
}

// Kp = tan^2(45 + phi/2).
inline double Kp(double phi) {
    const double t = std::tan(0.78539816339744828 + phi * 0.017453292519943278 / 2);
    return t * t;
}

struct StratoDato {
    Single spessore;
    Terreno suolo;
    Long falda = -1;
};

// A profile along the pile with the given layers from depth 0 down.
inline ProfiloPaloLavoro Profilo(const std::vector<StratoDato>& strati) {
    ProfiloPaloLavoro p;
    const Long n = static_cast<Long>(strati.size());
    p.Strati.ridimensiona(n);
    p.NumStratiLavoro = static_cast<Integer>(n);
    Single z = 0;
    for (Long i = 1; i <= n; ++i) {
        const StratoDato& d = strati[static_cast<std::size_t>(i - 1)];
        p.Strati[i].QuotaSuperiore = z;
        z += d.spessore;
        p.Strati[i].QuotaInferiore = z;
        p.Strati[i].Falda = d.falda;
        p.Strati[i].Strato.Spessore = d.spessore;
        p.Strati[i].Strato.Terreno = d.suolo;
        p.Strati[i].Strato.CodiceTerreno = d.suolo.Codice;
    }
    return p;
}

// The Broms settings at their defaults, plastic check as given.
inline void ImpostazioniBroms(Integer controlloPlastico = 0) {
    Imp.IpotesiPaloCorto = 1;
    Imp.IpotesiPaloIntermedio = 1;
    Imp.IpotesiPaloLungo = 1;
    Imp.ControlloPlastico = controlloPlastico;
    Imp.CoeffCuBroms = 9;
    Imp.CoeffPassivaBroms = 3;
    Imp.CoesioneDrenataPassiva = 0;
    Imp.EscludiEccentricita = 0;
    Imp.MomentoUltimoFlessione = 0;
    Imp.GerarchiaIpotesi = 0;
}

inline ContestoBroms Contesto(const std::vector<StratoDato>& strati, Single D, Single L) {
    ContestoBroms ctx;
    PreparaContestoBroms(ctx, Profilo(strati), D, L);
    return ctx;
}

// A model with stratigraphy `id` (its layers and archive soils) and one
// pile element "PAL" (index 1, position 1 of the pile list) with `numComb`
// combinations, its results sized, its section the default one.
class ModelloPalo {
public:
    explicit ModelloPalo(const std::vector<StratoDato>& strati, Single falda = -1, Long id = 3) {
        Mod = Modello{};
        Ris = Risultati{};
        AggiungiStratigrafia(id, "Prova", strati, falda);
        Elemento el;
        el.Tipo = "PAL";
        el.Numero = 101;
        el.Nome = "Palo";
        el.B = 100;
        el.H = 0;
        el.QuotaBase = 0;
        el.Strat.Id = id;
        el.Strat.Nome = "Prova";
        el.DiametroPalo = 60;
        el.LunghezzaPalo = 1000;
        el.NumComb = 2;
        el.TipoIniezione = 1;
        el.VincoloTesta = 1;
        el.EffGruppoT = 1;
        Mod.Elementi.ridimensiona(1);
        Mod.Elementi[1] = el;
        Mod.NumElementi = 1;
        Mod.ElencoElementiPali = {0, 1};
        Mod.NumeroElementiPali = 1;
        Mod.ArmatureDefinite = 1;
        SezioniPali.ridimensiona(1);
        SezioniPali[1] = SezionePaloDefault();
        SezioniPali[1].Stato = 1;
        SezioniPali[1].MomentoManuale = 1e12f;
        Dimensiona();
    }

    Elemento& El() { return Mod.Elementi[1]; }
    RisultatoPalo& Palo(Long k = 1) { return Ris.RisultatiPali[1].Pali[k]; }

    // Results sized for the element's piles and combinations, every value 0.
    void Dimensiona() {
        Ris.RisultatiPali.ridimensiona(1);
        DimensionaRisultatoPali(Ris.RisultatiPali[1], El().NumComb, 1);
    }

    void AggiungiStratigrafia(Long id, const std::string& nome, const std::vector<StratoDato>& strati,
                              Single falda) {
        const Long n = static_cast<Long>(strati.size());
        Mod.Strati.ridimensionaConservando(std::max(id, Mod.Strati.righe()), std::max(n, Mod.Strati.colonne()));
        std::vector<Terreno> archivio;
        for (Long i = 1; i <= n; ++i) {
            Strato s;
            s.Spessore = strati[static_cast<std::size_t>(i - 1)].spessore;
            s.Terreno = strati[static_cast<std::size_t>(i - 1)].suolo;
            s.CodiceTerreno = s.Terreno.Codice;
            Mod.Strati(id, i) = s;
            if (std::find(archivio.begin(), archivio.end(), s.Terreno) == archivio.end())
                archivio.push_back(s.Terreno);
        }
        const Long m = static_cast<Long>(archivio.size());
        Mod.TerreniArchivio.ridimensionaConservando(std::max(id, Mod.TerreniArchivio.righe()),
                                                   std::max(m, Mod.TerreniArchivio.colonne()));
        for (Long j = 1; j <= m; ++j) Mod.TerreniArchivio(id, j) = archivio[static_cast<std::size_t>(j - 1)];
        Stratigrafia st;
        st.Id = id;
        st.Nome = nome;
        st.QuotaFalda = falda;
        st.NumStrati = n;
        st.NumTerreni = m;
        Mod.Stratigrafie.ridimensionaConservando(Mod.NumStratigrafie);
        Mod.Stratigrafie[Mod.NumStratigrafie] = st;
        ++Mod.NumStratigrafie;
    }
};

// Records the messages of a test.
class RegistroProva {
public:
    RegistroProva() { ImpostaMessaggi(&registro); }
    ~RegistroProva() { ImpostaMessaggi(nullptr); }
    RegistroProva(const RegistroProva&) = delete;
    RegistroProva& operator=(const RegistroProva&) = delete;
    RegistroMessaggi registro;
};

}  // namespace vantora::prova
