/*
 * Works on two sets of soils held in Mod: the file opened for inspection and the loaded database.
 * Opening a file fills the first set, gives it a title and compares it with the second;
 * RendiCorrenteFileAperto then copies it over the second. Adding, copying and deleting act on the
 * loaded database alone, whose records are numbered from 1 and whose count has to change together
 * with its table. A new record gets its code before the table grows, so a refused code leaves the
 * database as it was.
 */
#include "soils/soils_database.h"

#include <filesystem>
#include <limits>
#include <optional>

#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"
#include "core/platform/paths.h"
#include "core/stored_forms.h"
#include "soils/soil_panel.h"
#include "soils/trn_file.h"

namespace vantora {
namespace {

// Searching back from position 0 makes this a test of the beginning only: "==> Site" is derived,
// "Site ==> " is not.
bool Derivato(const std::string& nome) { return nome.rfind("==> ", 0) == 0; }

// Grows the database by one zero-filled record; returns its position.
Long AggiungiRecord() {
    // The record is cleared explicitly, so callers set only the fields that differ from zero. The
    // resize may move the table, so references to its records must be taken after this call.
    const Long n = Mod.NumTerreniDatabase + 1;
    Mod.TerreniDatabase.ridimensionaConservando(n);
    Mod.TerreniDatabase[n] = Terreno{};
    Mod.NumTerreniDatabase = n;
    return n;
}

}  // namespace

bool NomeFileTerreniAccettato(const std::string& nome) {
    if (nome.size() >= 4 && nome.compare(nome.size() - 4, 4, ".trn") == 0) return true;
    Mod.AnnullaOperazione = -1;
    MostraMessaggio("Archivio terreni non compatibile!", TitoloAvviso(), Icona::Avviso);
    return false;
}

Long ClassificaFileAperto() {
    if (Mod.TitoloDatabaseTerreni != Mod.NomeDatabaseTerreni) return 1;
    // Equal counts must be established before the loop, because it uses one index for both tables.
    if (Mod.NumTerreniFileAperto != Mod.NumTerreniDatabase) return 1;
    for (Long k = 1; k <= Mod.NumTerreniFileAperto; ++k)
        if (!ConfrontaTerreni(Mod.TerreniFileAperto[k], Mod.TerreniDatabase[k])) return 1;
    return 0;
}

Esito ApriDatabaseTerreni(const std::string& percorso) {
    if (!percorso.empty() && percorso != "*.trn") {
        // Reading goes into a local result first, so the opened file in Mod is replaced only after
        // the whole read succeeded.
        TerreniLetti letti;
        const Esito esito = LeggiFileTerreni(percorso, letti);
        if (!esito) return esito;
        Mod.TerreniFileAperto = std::move(letti.terreni);
        Mod.NumTerreniFileAperto = letti.numero;
    }
    const std::string nome = NomeFile(percorso);
    if (nome != "Anonimo") Mod.TitoloDatabaseTerreni = nome;
    Mod.DatabaseApertoDiverso = ClassificaFileAperto();
    return Esito::Ok();
}

Esito CaricaPrototipoTerreni() {
    const std::string percorso = PercorsoPrototipo(Mod.LinguaInglese != 0);
    std::error_code errore;
    if (!std::filesystem::is_regular_file(PercorsoDiSistema(percorso), errore)) {
        MostraMessaggio("Prototipo not found!", TitoloAvviso(), Icona::Avviso);
        return Esito::ErroreMostrato("Prototipo not found!");
    }
    return ApriDatabaseTerreni(percorso);
}

void RendiCorrenteFileAperto() {
    // The soils are copied, not moved, so the opened file keeps its own and can still be compared
    // or inspected afterwards.
    Vettore<Terreno> copia(Mod.NumTerreniFileAperto);
    for (Long k = 1; k <= Mod.NumTerreniFileAperto; ++k) copia[k] = Mod.TerreniFileAperto[k];
    Mod.TerreniDatabase = std::move(copia);
    Mod.NumTerreniDatabase = Mod.NumTerreniFileAperto;
    Mod.NomeDatabaseTerreni = Mod.TitoloDatabaseTerreni;
    Mod.DatabaseApertoDiverso = 0;
}

std::string NomeFileProposto() {
    // Dropping the four characters of the prefix turns "==> Site" into "Site.trn".
    if (Derivato(Mod.NomeDatabaseTerreni)) return Mod.NomeDatabaseTerreni.substr(4) + ".trn";
    return Mod.NomeDatabaseTerreni;
}

Esito SalvaDatabaseTerreni(const std::string& percorso) {
    const Esito esito = ScriviFileTerreni(percorso, Mod.TerreniDatabase, Mod.NumTerreniDatabase);
    if (!esito) return esito;
    // A derived database keeps its "==> " name after saving, so it is still recognised as derived
    // at the next save.
    if (!Derivato(Mod.NomeDatabaseTerreni)) {
        Mod.NomeDatabaseTerreni = NomeFile(percorso);
        Mod.TitoloDatabaseTerreni = Mod.NomeDatabaseTerreni;
    }
    return esito;
}

Long CancellaTerrenoDatabase(Long selezionato) {
    const Long n = Mod.NumTerreniDatabase;
    if (selezionato < 1 || selezionato > n) return 0;
    // The remaining soils are collected in a new table and renumbered without gaps: deleting soil
    // 2 of 3 leaves the old soil 3 at position 2 with code 2.
    Vettore<Terreno> rimasti(n - 1);
    Long p = 0;
    for (Long k = 1; k <= n; ++k) {
        if (k == selezionato) continue;
        rimasti[++p] = Mod.TerreniDatabase[k];
        rimasti[p].Codice = p;
    }
    Mod.TerreniDatabase = std::move(rimasti);
    Mod.NumTerreniDatabase = n - 1;
    // The tree now has n nodes (the root and n - 1 soils).
    return selezionato == n ? selezionato - 1 : selezionato;
}

std::optional<Long> CodiceNuovoTerreno() {
    Long massimo = 0;
    // Codes need not follow positions, so the whole table is searched: codes 3, 7 and 5 give 8 as
    // the next code.
    for (Long k = 1; k <= Mod.NumTerreniDatabase; ++k) massimo = std::max(massimo, Mod.TerreniDatabase[k].Codice);
    if (massimo == std::numeric_limits<Long>::max()) {
        MostraMessaggio(Mod.LinguaInglese != 0
                            ? "No new soil can be added: the database holds the highest possible code (2147483647)."
                            : "Impossibile aggiungere un terreno: il database contiene il codice più alto possibile "
                              "(2147483647).",
                        TitoloAvviso(), Icona::Avviso);
        return std::nullopt;
    }
    return massimo + 1;
}

Long NuovoTerrenoDatabase() {
    // Asking for the code first matters: the new zero record must not exist yet if the code is
    // refused.
    const auto codice = CodiceNuovoTerreno();
    if (!codice) return 0;
    const Long n = AggiungiRecord();
    Terreno& t = Mod.TerreniDatabase[n];
    t.Codice = *codice;
    t.Nome = "Nuovo terreno";
    t.Comportamento = 2;
    t.Retino = 2;
    return n;
}

std::string TestoNodoNuovoTerreno(Long codice) { return Codice000(codice) + ") Nuovo terreno"; }

Long CopiaTerrenoDatabase(Long selezionato) {
    if (selezionato < 1 || selezionato > Mod.NumTerreniDatabase) return 0;
    const auto codice = CodiceNuovoTerreno();
    if (!codice) return 0;
    // The source is copied by value because AggiungiRecord resizes the table, which could leave a
    // reference to the old record dangling.
    const Terreno s = Mod.TerreniDatabase[selezionato];
    const Long n = AggiungiRecord();
    Terreno& c = Mod.TerreniDatabase[n];
    c.Codice = *codice;
    c.Nome = s.Nome.rifilato() + " (COPIA)";
    c.AttritoNegativo = s.AttritoNegativo;
    c.Retino = s.Retino;
    c.EAuto = s.EAuto;
    c.NuAuto = s.NuAuto;
    c.Comportamento = s.Comportamento;
    c.Gamma = s.Gamma;
    c.GammaSat = s.GammaSat;
    c.Phi = s.Phi;
    c.C = s.C;
    c.Cu = s.Cu;
    c.Eed = s.Eed;
    c.Nu = s.Nu;
    c.E = s.E;
    c.RQD = s.RQD;
    c.Dr = s.Dr;
    c.MetodoAdesione = s.MetodoAdesione;
    c.Alfa = s.Alfa;
    return n;
}

std::string TestoNodoCopia(Long codice, const Terreno& sorgente) {
    return Codice000(codice) + "  " + sorgente.Nome.rifilato() + " (COPIA)";
}

Long NuovoDatabase() {
    Mod.DatabaseApertoDiverso = 0;
    Mod.TitoloDatabaseTerreni = "nuovo database";
    Mod.NomeDatabaseTerreni = "nuovo database";
    // With the count at zero the highest code is 0 too, so the soil added below gets code 1 and
    // position 1.
    Mod.NumTerreniDatabase = 0;
    Mod.TerreniDatabase.ridimensiona(0);
    return NuovoTerrenoDatabase();
}

}  // namespace vantora
