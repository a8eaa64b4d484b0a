/*
 * Edits soils and groundwater levels held in the global store Mod and hands each outcome back as a
 * small record, from which a window can refresh its nodes, boxes and drawing. A layer holds its
 * own copy of a soil, not a reference to the archive, so an archive edit must look for equal
 * copies and overwrite them before the old values are lost. A database soil is first converted to
 * its stratigraphy form, then tested for duplicates, coloured and stored. Soil and layer positions
 * count from 1, stratigraphies from 0.
 */
#include "soils/soil_editing.h"

#include <algorithm>
#include <exception>

#include "core/numtext.h"
#include "core/physical_ranges.h"
#include "core/platform/messages.h"
#include "core/platform/text.h"
#include "core/store.h"
#include "core/stored_forms.h"
#include "exchange/soils_merge.h"
#include "exchange/strat_block.h"

namespace vantora {
namespace {

constexpr Long kIdColoriMinimo = 1000;
constexpr Long kTerreniColoriMinimo = 50;

// Both soils are taken by value, so clearing the codes touches only local copies and the store
// keeps its own.
bool UgualiSenzaCodice(Terreno a, Terreno b) {
    a.Codice = 0;
    b.Codice = 0;
    return ConfrontaTerreni(a, b);
}

std::string TestoLimiteArchivio() {
    const std::string limite = std::to_string(kMassimoStratiOTerreni);
    return Mod.LinguaInglese != 0 ? "The soils archive of a stratigraphy holds at most " + limite + " soils."
                                  : "L'archivio dei terreni di una stratigrafia contiene al massimo " + limite +
                                        " terreni.";
}

}  // namespace

// Works on a copy of the stored soil, so a panel that is refused leaves the archive and the layers
// untouched. Layers are matched by content, not by archive position: when two archive soils are
// identical, the layers carrying either one take the change.
EsitoApplica ApplicaTerrenoArchivio(PannelloTerreno& p) {
    EsitoApplica esito;
    if (FormaNome(p.nome).empty() || p.terrenoSelezionato < 1) return esito;
    const Stratigrafia& s = Mod.Stratigrafie[Mod.StratigrafiaCorrente];
    // A reference into the store: its old value is what the two comparisons below need, so both
    // must run before it is overwritten.
    Terreno& bersaglio = Mod.TerreniArchivio(s.Id, p.terrenoSelezionato);
    Terreno nuovo = bersaglio;
    if (!ScriviPannelloInTerreno(p, nuovo)) return esito;
    // The layers that carried the soil as it was, found before the change.
    for (Long l = 1; l <= s.NumStrati; ++l)
        if (ConfrontaTerreni(Mod.Strati(s.Id, l).Terreno, bersaglio)) esito.strati.push_back(l);
    // A soil confirmed as the panel shows it is no change.
    esito.modificato = !ConfrontaTerreni(nuovo, bersaglio);
    bersaglio = nuovo;
    for (Long l : esito.strati) Mod.Strati(s.Id, l).Terreno = nuovo;
    esito.scritto = true;
    esito.testoNodo = TestoNodoTerreno(nuovo, Mod.OrigineTerreniArchivio(s.Id, p.terrenoSelezionato));
    return esito;
}

// The editor's own data is not involved here: modificato stays false and the list of layers empty
// even after a successful write. Stratigraphies that already took this soil keep their copies.
EsitoApplica ApplicaTerrenoDatabase(PannelloTerreno& p) {
    EsitoApplica esito;
    if (p.terrenoSelezionato < 1 || p.terrenoSelezionato > Mod.NumTerreniDatabase) return esito;
    Terreno& bersaglio = Mod.TerreniDatabase[p.terrenoSelezionato];
    Terreno nuovo = bersaglio;
    if (!ScriviPannelloInTerreno(p, nuovo)) return esito;
    bersaglio = nuovo;
    esito.scritto = true;
    esito.testoNodo = TestoNodoTerreno(nuovo);
    return esito;
}

EsitoFalda CambiaFalda(Stratigrafia& s, bool attiva) {
    EsitoFalda esito;
    esito.modificato = true;
    esito.ridisegna = true;
    if (!attiva) {
        s.QuotaFalda = -1;
        return esito;
    }
    // A negative level stands for no groundwater: -1 becomes 0, while 350 is kept.
    if (s.QuotaFalda < 0) s.QuotaFalda = 0;
    esito.testo = FormattaNumero(s.QuotaFalda, 1);
    return esito;
}

// Compares texts, not numbers, after turning commas into points on both sides: "120,5" matches a
// stored 120.46 shown as 120.5, whereas "120.50" does not match and is left to the numeric path.
bool TestoMostratoDi(const std::string& testo, Single valore) {
    return VirgolaInPunto(Rifila(testo)) == VirgolaInPunto(FormattaNumero(valore, 1));
}

EsitoFalda ConfermaQuotaFalda(Stratigrafia& s, const std::string& testo, bool attiva) {
    EsitoFalda esito;
    esito.testo = testo;
    if (!attiva) return esito;
    // Without this test, leaving the box untouched would round the level: 120.46 is shown as
    // 120.5, and reading that back would store 120.5 and report a change.
    if (s.QuotaFalda >= 0 && TestoMostratoDi(testo, s.QuotaFalda)) {
        esito.testo = FormattaNumero(s.QuotaFalda, 1);
        esito.ridisegna = true;
        return esito;
    }
    double letto = 0;
    if (!TestoNelIntervallo(testo, kIntervalloQuotaFaldaDigitata, letto)) {
        esito.testo = FormattaNumero(s.QuotaFalda, 1);
        return esito;
    }
    // Narrowed before the comparison: a typed 120.3 held as double differs from the same level
    // stored as Single and would count as a change.
    const Single valore = static_cast<Single>(letto);
    esito.modificato = valore != s.QuotaFalda;
    s.QuotaFalda = valore;
    esito.testo = FormattaNumero(valore, 1);
    esito.ridisegna = true;
    return esito;
}

// The index is used unchecked, so the caller must pass an existing database position. A duplicate
// and a full archive both return before anything is written; only the latter fills messaggio.
EsitoAggiunta AggiungiTerrenoArchivio(Long terrenoDatabase) {
    EsitoAggiunta esito;
    // The soil as every reader of the stratigraphies takes it: an undrained
    // soil has no friction angle (the database window leaves its box open),
    // so that a job computes the same before a save and after it is opened.
    const Terreno d = TerrenoDiStratigrafia(Mod.TerreniDatabase[terrenoDatabase]);
    Stratigrafia& s = Mod.Stratigrafie[Mod.StratigrafiaCorrente];
    const Long id = s.Id;
    const Long n = s.NumTerreni;

    // Compares the converted soil, so an undrained database soil with a friction angle of 20
    // matches an archive copy that holds 0. Coming before the limit test, it lets a duplicate
    // dropped on a full archive pass without a message.
    for (Long k = 1; k <= n; ++k)
        if (UgualiSenzaCodice(d, Mod.TerreniArchivio(id, k))) return esito;

    if (n >= kMassimoStratiOTerreni) {
        esito.messaggio = TestoLimiteArchivio();
        MostraMessaggio(esito.messaggio, TitoloAvviso(), Icona::Avviso);
        return esito;
    }

    bool conflitto = false;
    for (Long k = 1; k <= n; ++k)
        if (Mod.TerreniArchivio(id, k).Codice == d.Codice) conflitto = true;

    // Index 0 is the fallback for a database soil beyond the end of the colour table.
    const auto coloreDatabase = [](Long k) {
        return (k >= 0 && k <= Mod.ColoriTerreniDatabase.limite()) ? Mod.ColoriTerreniDatabase[k] : 0;
    };
    Long colore = 0;
    if (conflitto) {
        Long massimo = 0;
        // Scans all stratigraphies, not just the current one, so the new colour exceeds those
        // already given elsewhere. The colour table is sized apart from the archive, hence the
        // bounds test. With 12 as the highest archive colour and 15 as the last database colour,
        // the soil gets 16.
        for (Long j = 0; j < Mod.NumStratigrafie; ++j) {
            const Stratigrafia& altra = Mod.Stratigrafie[j];
            for (Long k = 1; k <= altra.NumTerreni; ++k)
                if (altra.Id <= ColoreTerreniArchivio.righe() && k <= ColoreTerreniArchivio.colonne())
                    massimo = std::max(massimo, ColoreTerreniArchivio(altra.Id, k));
        }
        massimo = std::max(massimo, coloreDatabase(Mod.NumTerreniDatabase));
        colore = massimo + 1;
    } else {
        colore = coloreDatabase(terrenoDatabase);
    }

    // The tables grow first, so that a failure leaves the archive as it was.
    const Long nuovo = n + 1;
    // Taking the current size into the maximum means the table never shrinks: id 3 with a 51st
    // soil asks for at least 1000 by 51, and a table already larger stays as it is.
    const Long righe = std::max({kIdColoriMinimo, ColoreTerreniArchivio.righe(), id});
    const Long colonne = std::max({kTerreniColoriMinimo, ColoreTerreniArchivio.colonne(), nuovo});
    if (righe > ColoreTerreniArchivio.righe() || colonne > ColoreTerreniArchivio.colonne())
        ColoreTerreniArchivio.ridimensionaConservando(righe, colonne);
    s.NumTerreni = nuovo;
    RidimensionaTerreniArchivio();
    Mod.TerreniArchivio(id, nuovo) = d;
    ColoreTerreniArchivio(id, nuovo) = colore;
    // True only when the name starts with the marker; the same characters further on do not count.
    const bool derivato = Mod.NomeDatabaseTerreni.rfind("==> ", 0) == 0;
    if (derivato) {
        Mod.OrigineTerreniArchivio(id, nuovo) =
            terrenoDatabase <= OrigineTerreniDatabase.limite() ? OrigineTerreniDatabase[terrenoDatabase] : Testo40{};
    } else {
        Mod.OrigineTerreniArchivio(id, nuovo) = FormaNome(Mod.NomeDatabaseTerreni);
    }

    esito.aggiunto = true;
    esito.posizione = nuovo;
    esito.colore = colore;
    esito.testoNodo = TestoNodoTerreno(d, Mod.OrigineTerreniArchivio(id, nuovo));
    return esito;
}

// The order of the labels is a contract: DescriviTerrenoDatabase picks them by number, so both
// languages must keep the same sequence, with 5 the Young's modulus and 7 the oedometric one.
DidascaliePannello DidascalieTerreno(bool inglese) {
    DidascaliePannello d;
    if (inglese) {
        d.comportamento = "Soil behavior";
        d.attritoNegativo = "Negative friction effect on the piles";
        d.etichette = {"Specific weight (daN/cmc)", "Specific saturated weight (daN/cmc)", "Angle of friction (°)",
                       "Cohesion (daN/cmq)",        "Undrained cohesion (daN/cmq)",        "Young's modulus (daN/cmq)",
                       "Poisson's ratio",           "Oedometric modulus (daN/cmq)",        "RQD (%)",
                       "Relative density Dr (%)",   "Piles adhesion coeff."};
    } else {
        d.comportamento = "Comportamento del terreno";
        d.attritoNegativo = "Effetto attrito negativo nei pali";
        d.etichette = {"Peso specifico (daN/cmc)",   "Peso specifico saturo (daN/cmc)", "Angolo di resistenza al taglio (°)",
                       "Coesione (daN/cmq)",         "Coesione non drenata (daN/cmq)",  "Modulo elastico (daN/cmq)",
                       "Coefficiente di Poisson",    "Modulo edometrico (daN/cmq)",     "RQD (%)",
                       "Densità relativa Dr (%)",    "Coeff. Adesione Pali"};
    }
    return d;
}

// Lists only the parameters that suit the behaviour: undrained soils (1) show Cu instead of
// friction angle and cohesion, rock (3) shows RQD instead of oedometric modulus and relative
// density. Position k must exist, as it is not checked.
std::vector<std::string> DescriviTerrenoDatabase(Long k, const DidascaliePannello& d) {
    const Terreno& t = Mod.TerreniDatabase[k];
    const auto riga = [&](int etichetta, Single valore, int decimali) {
        return d.etichette[static_cast<std::size_t>(etichetta)] + " = " + FormattaNumeroLocale(valore, decimali);
    };
    std::vector<std::string> righe;
    righe.push_back(TestoNodoTerreno(t));
    righe.push_back(std::string(75, '-'));
    if (t.Comportamento == 1) righe.push_back(d.comportamento + " = Cond. no drenate");
    if (t.Comportamento == 2) righe.push_back(d.comportamento + " = Cond. drenate");
    if (t.Comportamento == 3) righe.push_back(d.comportamento + " = Roccia");
    righe.push_back(d.attritoNegativo + " = " + (t.AttritoNegativo == 1 ? "Si" : "No"));
    // Six decimals because unit weights in daN/cm3 are tiny: 1800 daN/m3 is 0.0018, which three
    // decimals would show as 0.002.
    righe.push_back(riga(0, t.Gamma, 6));
    righe.push_back(riga(1, t.GammaSat, 6));
    if (t.Comportamento != 1) righe.push_back(riga(2, t.Phi, 0));
    if (t.Comportamento != 1) righe.push_back(riga(3, t.C, 3));
    if (t.Comportamento == 1) righe.push_back(riga(4, t.Cu, 3));
    if (t.Comportamento != 3) righe.push_back(riga(7, t.Eed, 3));
    righe.push_back(riga(6, t.Nu, 3));
    righe.push_back(riga(5, t.E, 3));
    if (t.Comportamento == 3) righe.push_back(riga(8, t.RQD, 3));
    if (t.Comportamento != 3) righe.push_back(riga(9, t.Dr, 3));
    righe.push_back(riga(10, t.Alfa, 2));
    return righe;
}

}  // namespace vantora
