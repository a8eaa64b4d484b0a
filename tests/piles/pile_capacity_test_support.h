// Small models for the pile capacity tests: stratigraphies with their layers
// and archive soils, pile elements with their combinations, the pile
// settings at their defaults.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/combinations.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/settings.h"
#include "piles/capacity/pile_archive.h"

namespace vantora::prova_pali {

// Builds a soil from the parameters the tests vary and fixes the rest. The saturated weight
// follows the natural one, for example 0.0018 gives 0.0020.
inline Terreno Suolo(Long comportamento, Single gamma, Single phi, Single c, Single cu, Long codice) {
    Terreno t;
    t.Codice = codice;
    t.Nome = "Terreno " + std::to_string(codice);
    t.Comportamento = comportamento;
    t.Gamma = gamma;
    t.GammaSat = gamma + 0.0002f;
    t.Phi = phi;
    t.C = c;
    t.Cu = cu;
    t.E = 300;
    t.Nu = 0.3f;
    t.Alfa = 1;
    t.RQD = 50;
    return t;
}
// Frictional soil: behaviour 2 with no cohesion, drained or undrained. Two sands in one model
// share code 1 unless the caller passes another.
inline Terreno Sabbia(Single phi, Single gamma = 0.0018f, Long codice = 1) {
    return Suolo(2, gamma, phi, 0, 0, codice);
}
// Undrained soil: behaviour 1 with strength from cu alone. Alfa is lowered here from the 1 that
// Suolo sets.
inline Terreno Argilla(Single cu, Single gamma = 0.0019f, Long codice = 2) {
    Terreno t = Suolo(1, gamma, 0, 0, cu, codice);
    t.Alfa = 0.5f;
    return t;
}

struct StratoProva {
    Single spessore;
    Terreno suolo;
};

// Tests fill this by position, as in {1, {{3000, Sabbia(30)}}}, so the order of the members
// matters.
struct StratigrafiaProva {
    Long id;
    std::vector<StratoProva> strati;
    Single falda = -1;
};

// Replaces the stratigraphies of the model (positions 0..n-1), the layers
// under their ids and each layer's soil in the archive of its stratigraphy.
inline void ImpostaStratigrafie(const std::vector<StratigrafiaProva>& lista) {
    // Ids need not be consecutive: the layer tables are sized by the largest id, the list of
    // stratigraphies by their number. Ids 1 and 4 give two stratigraphies but tables reaching row
    // 4.
    Long maxId = 0, maxStrati = 0;
    for (const auto& s : lista) {
        maxId = std::max(maxId, s.id);
        maxStrati = std::max<Long>(maxStrati, static_cast<Long>(s.strati.size()));
    }
    Mod.NumStratigrafie = static_cast<Long>(lista.size());
    Mod.Stratigrafie.ridimensiona(Mod.NumStratigrafie);
    // At least one column is kept, so a stratigraphy without layers still gives a valid size.
    Mod.Strati.ridimensiona(maxId, std::max<Long>(maxStrati, 1));
    Mod.TerreniArchivio.ridimensiona(maxId, std::max<Long>(maxStrati, 1));
    for (std::size_t p = 0; p < lista.size(); ++p) {
        const auto& s = lista[p];
        Stratigrafia& st = Mod.Stratigrafie[static_cast<Long>(p)];
        st.Id = s.id;
        st.Nome = "Strat " + std::to_string(s.id);
        st.QuotaFalda = s.falda;
        st.NumStrati = static_cast<Long>(s.strati.size());
        st.NumTerreni = st.NumStrati;
        for (Long i = 1; i <= st.NumStrati; ++i) {
            // Layers are found by id, not by list position, and count from 1. Two entries with the
            // same id would write over each other's layers.
            Strato& l = Mod.Strati(s.id, i);
            l.Spessore = s.strati[static_cast<std::size_t>(i - 1)].spessore;
            l.Terreno = s.strati[static_cast<std::size_t>(i - 1)].suolo;
            l.CodiceTerreno = l.Terreno.Codice;
            // The archive column is the layer's position, not the soil code, so a soil used in two
            // layers is stored twice.
            Mod.TerreniArchivio(s.id, i) = l.Terreno;
        }
    }
}

// Tests set members by name, as in {.tipo = "PLP 5"}, and leave the others at these defaults.
// Designated initializers must follow the declaration order, so keep it when adding members.
struct PaloProva {
    std::string tipo = "PAL";
    Long strat = 1;
    Single quotaBase = 100;
    Single lunghezza = 1000;
    Single diametro = 60;
    Single b = 60;
    Single h = 0;
    Long tipoPalo = 2;
    Long iniezione = 1;
    Single diametroBulbo = 0;
    Single lunghezzaBulbo = 0;
    Single svettante = 0;
    Single interasse = 180;
};

// Pile elements 1..n (all pile elements, in order) with the same
// combinations; the lists, the pile settings at their defaults and every
// combination slot switched on.
inline void ImpostaPali(const std::vector<PaloProva>& pali, const std::vector<CombElemento>& combinazioni) {
    const Long n = static_cast<Long>(pali.size());
    Mod.Elementi.ridimensiona(n);
    Mod.NumElementi = n;
    const Long m = static_cast<Long>(combinazioni.size());
    Mod.CombElementi.ridimensiona(n, std::max<Long>(m, 1));
    // Slot 0 is a filler, so the pile elements sit at positions 1 to n.
    Mod.ElencoElementiPali.assign(1, 0);
    for (Long i = 1; i <= n; ++i) {
        const PaloProva& d = pali[static_cast<std::size_t>(i - 1)];
        Elemento& e = Mod.Elementi[i];
        e.Tipo = Testo10(d.tipo);
        // Numbers start at 21, so a mix-up between an element's number and its index shows.
        e.Numero = 20 + i;
        e.Strat.Id = d.strat;
        e.Strat.Nome = "Strat " + std::to_string(d.strat);
        e.QuotaBase = d.quotaBase;
        e.LunghezzaPalo = d.lunghezza;
        e.DiametroPalo = d.diametro;
        e.B = d.b;
        e.H = d.h;
        e.TipoPalo = d.tipoPalo;
        e.TipoIniezione = d.iniezione;
        e.DiametroBulbo = d.diametroBulbo;
        e.LunghezzaBulbo = d.lunghezzaBulbo;
        e.TrattoSvettante = d.svettante;
        e.InterasseX = d.interasse;
        e.InterasseY = d.interasse;
        e.EPalo = 300000;
        e.PesoPalo = 0.0025f;
        e.EffGruppoV = 1;
        e.EffGruppoT = 1;
        e.NumComb = m;
        for (Long c = 1; c <= m; ++c) Mod.CombElementi(i, c) = combinazioni[static_cast<std::size_t>(c - 1)];
        Mod.ElencoElementiPali.push_back(i);
    }
    Mod.NumeroElementiPali = n;
    // Defaults are loaded here, so a test that needs other settings has to change them after this
    // call.
    DefaultProfonde();
    FattoriResistenzaDefault();
    // Set after the defaults so that this value stands; with a transverse factor of 1.3 the
    // divisor becomes 1.3 x 1.7 = 2.21.
    Imp.FattoreCorrelazioneTrasversale = 1.7f;
    Mod.FlagCombPortanza.fill(1);
    Mod.FlagCombCedimenti.fill(1);
    Mod.CmbValidePortanza.clear();
    Mod.CmbCedimenti.clear();
    for (Long c = 1; c <= m; ++c) {
        // Unlike the element list, these two lists have no filler: combination 1 is at position 0.
        Mod.CmbValidePortanza.push_back(c);
        Mod.CmbCedimenti.push_back(c);
    }
    Mod.NumCmbValidePortanza = m;
    Mod.NumCmbCedimenti = m;
    // An empty list gets one placeholder so that position 0 can be read; the count stays 0, so it
    // is not taken for a combination.
    if (Mod.CmbValidePortanza.empty()) Mod.CmbValidePortanza.push_back(0);
    if (Mod.CmbCedimenti.empty()) Mod.CmbCedimenti.push_back(0);
}

// A negative n is compression and a positive one tension. Combinations share number 1 unless the
// caller gives another.
inline CombElemento Combinazione(Integer tipo, Single n, Long numero = 1, Integer sisma = 0) {
    CombElemento c;
    c.Numero = numero;
    c.Tipo = tipo;
    c.Sisma = sisma;
    c.N = n;
    return c;
}

// Resets the model, the results, the settings and the archive.
inline void Azzera() {
    // These globals go together: elements hold indices into the archive, so clearing only one side
    // would leave indices or records from the previous test.
    Mod = Modello{};
    Ris = Risultati{};
    Imp = Impostazioni{};
    SvuotaArchivioPali();
}

}  // namespace vantora::prova_pali
