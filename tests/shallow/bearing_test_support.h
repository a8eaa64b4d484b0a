// Small models for the shallow bearing tests: elements with their
// combination columns, the bearing combination list, the mats and the
// result table, built directly in the model store.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/model.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/rtf.h"
#include "core/settings.h"

namespace vantora::test {

// A fresh model store, result tables and settings (shallow defaults), and
// the message recorder in use.
struct ModelloPortanza {
    RegistroMessaggi messaggi;

    ModelloPortanza() {
        Mod = Modello{};
        Ris = vantora::Risultati{};
        Imp = Impostazioni{};
        DefaultSuperficiali();
        ImpostaMessaggi(&messaggi);
    }
    ~ModelloPortanza() { ImpostaMessaggi(nullptr); }
    ModelloPortanza(const ModelloPortanza&) = delete;
    ModelloPortanza& operator=(const ModelloPortanza&) = delete;

    // n elements with `colonne` combination columns each (type 1, not
    // seismic, numbered 1..colonne); every element a plinth named "E<i>".
    void Elementi(Long n, Long colonne) {
        Mod.NumElementi = n;
        Mod.Elementi.ridimensiona(n);
        Mod.CombElementi.ridimensiona(n, colonne);
        for (Long i = 1; i <= n; ++i) {
            Elemento& e = Mod.Elementi[i];
            e.Tipo = "PLN 1";
            e.Numero = i;
            e.Nome = "E" + std::to_string(i);
            e.NumComb = colonne;
            for (Long c = 1; c <= colonne; ++c) {
                Mod.CombElementi(i, c).Numero = c;
                Mod.CombElementi(i, c).Tipo = 1;
            }
        }
    }

    // The bearing combination list.
    void Valide(const std::vector<Long>& colonne) {
        Mod.CmbValidePortanza = colonne;
        Mod.CmbValidePortanza.push_back(0);
        Mod.NumCmbValidePortanza = static_cast<Long>(colonne.size());
    }

    // The result table sized for the elements and the mats.
    void Tabella() {
        Long c = Mod.CombMacroPlatee.colonne();
        for (Long i = 1; i <= Mod.NumElementi; ++i) c = std::max(c, Mod.Elementi[i].NumComb);
        Ris.RisultatiPortanza.ridimensiona(Mod.NumElementi, c);
    }

    // Adds stratigraphy `id` (layers top to bottom, each with its soil; every
    // distinct soil goes to the stratigraphy's soils archive).
    void Stratigrafia(Long id, Single falda, const std::vector<std::pair<Single, Terreno>>& strati) {
        const Long pos = Mod.NumStratigrafie++;
        Mod.Stratigrafie.ridimensionaConservando(Mod.NumStratigrafie);
        std::vector<Terreno> archivio;
        for (const auto& s : strati)
            if (std::find(archivio.begin(), archivio.end(), s.second) == archivio.end()) archivio.push_back(s.second);
        const Long nStrati = static_cast<Long>(strati.size());
        const Long nTerreni = static_cast<Long>(archivio.size());
        vantora::Stratigrafia& h = Mod.Stratigrafie[pos];
        h.Id = id;
        h.Nome = "Strat " + std::to_string(id);
        h.QuotaFalda = falda;
        h.NumStrati = nStrati;
        h.NumTerreni = nTerreni;
        Mod.Strati.ridimensionaConservando(std::max(Mod.Strati.righe(), id), std::max(Mod.Strati.colonne(), nStrati));
        Mod.TerreniArchivio.ridimensionaConservando(std::max(Mod.TerreniArchivio.righe(), id),
                                                    std::max(Mod.TerreniArchivio.colonne(), nTerreni));
        for (Long k = 1; k <= nStrati; ++k) {
            Strato& st = Mod.Strati(id, k);
            st.Spessore = strati[static_cast<std::size_t>(k - 1)].first;
            st.Terreno = strati[static_cast<std::size_t>(k - 1)].second;
            st.CodiceTerreno = st.Terreno.Codice;
        }
        for (Long j = 1; j <= nTerreni; ++j) Mod.TerreniArchivio(id, j) = archivio[static_cast<std::size_t>(j - 1)];
    }

    // Element i made a foundation of kind `tipo` ("TRV", "PLN 1", "PLT") with
    // width b, length and run length l, height h, base depth d, on
    // stratigraphy `strat`.
    static void Fondazione(Long i, const char* tipo, Single b, Single l, Single h, Single d, Long strat) {
        Elemento& e = Mod.Elementi[i];
        e.Tipo = tipo;
        e.B = b;
        e.L = l;
        e.LTravata = l;
        e.H = h;
        e.QuotaBase = d;
        for (Long p = 0; p < Mod.NumStratigrafie; ++p)
            if (Mod.Stratigrafie[p].Id == strat) e.Strat = Mod.Stratigrafie[p];
    }

    // Sets the three ratios of a record (row e, column c) as a computed one.
    static void Rapporti(Long e, Long c, Single tb, Single tl, Single q) {
        RisultatoPortanza& r = Ris.RisultatiPortanza(e, c);
        r.Elemento = e;
        r.RapportoTB = tb;
        r.RapportoTL = tl;
        r.RapportoQ = q;
    }
};

// Soils (code, behaviour, unit weights daN/cm3, phi degrees, c, cu daN/cm2,
// E daN/cm2, nu, RQD percent).
inline Terreno Suolo(Long codice, Long comportamento, Single gamma, Single gammaSat, Single phi, Single c, Single cu,
                     Single e, Single nu, Single rqd = 0) {
    Terreno t;
    t.Codice = codice;
    t.Nome = "Terreno " + std::to_string(codice);
    t.Comportamento = comportamento;
    t.Gamma = gamma;
    t.GammaSat = gammaSat;
    t.Phi = phi;
    t.C = c;
    t.Cu = cu;
    t.E = e;
    t.Nu = nu;
    t.RQD = rqd;
    return t;
}
inline Terreno Sabbia(Single phi, Single e = 300, Single nu = 0.3f) {
    return Suolo(1, 2, 0.0018f, 0.002f, phi, 0, 0, e, nu);
}
inline Terreno Argilla(Single cu, Single e = 80, Single nu = 0.45f) {
    return Suolo(2, 1, 0.0019f, 0.002f, 0, 0, cu, e, nu);
}

// The RTF text of a message block: the bold title, a paragraph, one run per
// line and the closing paragraph (size 18).
inline std::string BloccoMessaggi(const std::string& titolo, const std::vector<std::string>& righe) {
    std::string s = TestoRTF(titolo, 18, 0, 1) + TestoRTF("\\par ", 18, 0, 0);
    for (const auto& r : righe) s += TestoRTF(r, 18, 0, 0);
    return s + TestoRTF("\\par ", 18, 0, 0);
}

}  // namespace vantora::test
