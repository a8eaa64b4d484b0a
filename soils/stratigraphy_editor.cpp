/*
 * Edits the stratigraphies of the job in Mod: their layers, the archive of soils each one owns,
 * and the drawing and tree entries built from them. Stratigraphies are listed by position from 0,
 * but their layers, archive soils and colours are stored in tables whose row is the Id and whose
 * columns count from 1. An edit therefore sets the new count first and then resizes the tables.
 * AvviaStatoEditor takes the copies that closing and cancelling return to, so it must run before
 * the first edit. Closing merges equal soils, renumbers them and may write the exchange file.
 */
#include "soils/stratigraphy_editor.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <unordered_map>

#include "core/numtext.h"
#include "core/physical_ranges.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"
#include "core/store.h"
#include "core/stored_forms.h"
#include "exchange/soils_merge.h"
#include "exchange/stra_geo.h"
#include "exchange/strat_block.h"
#include "soils/soil_editing.h"
#include "soils/soil_panel.h"
#include "soils/trn_file.h"

namespace vantora {
namespace {

// Smallest size of the colour table, 1000 ids by 50 soils, so that it is seldom resized.
constexpr Long kIdColoriMinimo = 1000;
constexpr Long kTerreniColoriMinimo = 50;
// Name standing for no archive or database loaded; CaricaPrototipoEditor acts only while the
// database bears it.
constexpr const char* kAnonimo = "Anonimo";
// The prefix is 21 characters long, and NumeroNuovaStratigrafia reads the number from byte 21 on.
// Changing this text means changing that offset too.
constexpr const char* kPrefissoNuova = "Nuova stratigrafia n.";

bool Inglese() { return Mod.LinguaInglese != 0; }

// Valid only while at least one stratigraphy exists and StratigrafiaCorrente is a position in the
// list. The reference must not be kept across a resize of Mod.Stratigrafie.
Stratigrafia& Corrente() { return Mod.Stratigrafie[Mod.StratigrafiaCorrente]; }

// The number at the start of a text as the list's reading takes it: blanks
// anywhere are skipped, an optional sign, digits, a point and digits, an
// exponent; reading stops at the first character that cannot continue the
// number; 0 when no number starts the text. Never overflows (a double).
double NumeroIniziale(std::string_view testo) {
    // Blanks are dropped before parsing, so "1 2" reads as 12.
    std::string pulito;
    for (char c : testo)
        if (c != ' ' && c != '\t') pulito.push_back(c);
    std::size_t i = 0;
    std::string numero;
    if (i < pulito.size() && (pulito[i] == '+' || pulito[i] == '-')) numero.push_back(pulito[i++]);
    bool cifre = false;
    while (i < pulito.size() && std::isdigit(static_cast<unsigned char>(pulito[i]))) {
        numero.push_back(pulito[i++]);
        cifre = true;
    }
    if (i < pulito.size() && pulito[i] == '.') {
        numero.push_back(pulito[i++]);
        while (i < pulito.size() && std::isdigit(static_cast<unsigned char>(pulito[i]))) {
            numero.push_back(pulito[i++]);
            cifre = true;
        }
    }
    // A lone sign or point is no number: "-" and "." both give 0.
    if (!cifre) return 0;
    if (i < pulito.size() && (pulito[i] == 'E' || pulito[i] == 'e' || pulito[i] == 'D' || pulito[i] == 'd')) {
        // The exponent is collected apart and added only when it has digits: "5e" gives 5, while
        // "3D2" becomes "3e2" and gives 300.
        std::string esponente = "e";
        std::size_t j = i + 1;
        if (j < pulito.size() && (pulito[j] == '+' || pulito[j] == '-')) esponente.push_back(pulito[j++]);
        bool cifreEsp = false;
        while (j < pulito.size() && std::isdigit(static_cast<unsigned char>(pulito[j]))) {
            esponente.push_back(pulito[j++]);
            cifreEsp = true;
        }
        if (cifreEsp) numero += esponente;
    }
    try {
        return std::stod(numero);
    } catch (const std::out_of_range&) {
        return numero[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    } catch (const std::exception&) {
        return 0;
    }
}

std::string TestoLimite(const std::string& cosaIt, const std::string& cosaEn, Long limite) {
    const std::string n = std::to_string(limite);
    return Inglese() ? "The limit of " + n + " " + cosaEn + " has been reached."
                     : "È stato raggiunto il limite di " + n + " " + cosaIt + ".";
}

// A new layer: no soil, blank source, 100.0 cm, an empty soil copy.
Strato StratoNuovo() {
    // Such a layer counts as incomplete in CeStratoSenzaTerreno until AssegnaTerrenoStrato gives
    // it a soil.
    Strato s;
    s.Spessore = 100.0f;
    return s;
}

// The highest code of every database soil and every archive soil.
Long CodiceMassimo() {
    // The database is included because its soils keep their code on entering an archive; a new
    // code has to be free in both places.
    Long c = 0;
    for (Long i = 1; i <= Mod.NumTerreniDatabase && i <= Mod.TerreniDatabase.limite(); ++i)
        c = std::max(c, Mod.TerreniDatabase[i].Codice);
    for (Long k = 0; k < Mod.NumStratigrafie; ++k) {
        const Stratigrafia& s = Mod.Stratigrafie[k];
        for (Long j = 1; j <= s.NumTerreni; ++j) c = std::max(c, Mod.TerreniArchivio(s.Id, j).Codice);
    }
    return c;
}

Long RgbDi(Long indice) { return ColoreTavolozza(indice); }

bool Scuro(Long rgb) {
    // Red is in the lowest byte, blue in the third.
    const int r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
    // Green weighs most in perceived brightness: pure red gives 0.299 * 255 = 76 and is dark,
    // yellow gives 226 and is light.
    return 0.299 * r + 0.587 * g + 0.114 * b < 128;
}

std::string ChiaveSenzaCodice(Terreno t) {
    // The parameter is a copy, so clearing the code leaves the caller's soil alone. Two soils that
    // differ only in their code get the same key.
    t.Codice = 0;
    const auto b = FormaMemorizzata(t);
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

}  // namespace

// --- State ----------------------------------------------------------------------------

CopiaStratigrafie FotografaStratigrafie() {
    // The colours live outside Mod and must be copied with it. A field added here has to be put
    // back in RipristinaStratigrafie too.
    CopiaStratigrafie c;
    c.presente = true;
    c.UltimoIdStratigrafia = Mod.UltimoIdStratigrafia;
    c.NumStratigrafie = Mod.NumStratigrafie;
    c.StratigrafiaCorrente = Mod.StratigrafiaCorrente;
    c.MaxIdStratigrafie = Mod.MaxIdStratigrafie;
    c.IdScambioStratigrafie = Mod.IdScambioStratigrafie;
    c.Stratigrafie = Mod.Stratigrafie;
    c.Strati = Mod.Strati;
    c.TerreniArchivio = Mod.TerreniArchivio;
    c.OrigineTerreniArchivio = Mod.OrigineTerreniArchivio;
    c.Colori = ColoreTerreniArchivio;
    return c;
}

void RipristinaStratigrafie(const CopiaStratigrafie& c) {
    Mod.UltimoIdStratigrafia = c.UltimoIdStratigrafia;
    Mod.NumStratigrafie = c.NumStratigrafie;
    Mod.StratigrafiaCorrente = c.StratigrafiaCorrente;
    // The highest id is never lowered, since it sets the number of rows the tables need.
    Mod.MaxIdStratigrafie = std::max(Mod.MaxIdStratigrafie, c.MaxIdStratigrafie);
    Mod.IdScambioStratigrafie = c.IdScambioStratigrafie;
    Mod.Stratigrafie = c.Stratigrafie;
    Mod.Strati = c.Strati;
    Mod.TerreniArchivio = c.TerreniArchivio;
    Mod.OrigineTerreniArchivio = c.OrigineTerreniArchivio;
    ColoreTerreniArchivio = c.Colori;
    // Tables of the copy may be narrower than the ids now in use.
    RidimensionaStrati();
    RidimensionaArchivi();
}

StatoEditorStratigrafie& EditorStrat() {
    static StatoEditorStratigrafie stato;
    return stato;
}

void AvviaStatoEditor() {
    // Two starting points are kept: the stratigraphies alone, for closing with incomplete layers,
    // and the whole model with colours and soil origins, for cancelling. The undo copy starts
    // empty, so closing can tell that none was taken.
    auto& e = EditorStrat();
    e.Modificato = 0;
    e.CopiaAnnulla = CopiaStratigrafie{};
    e.CopiaCaricata = FotografaStratigrafie();
    e.LavoroCaricato = LavoroEditor{true, Mod, ColoreTerreniArchivio, OrigineTerreniDatabase};
    e.StratoEliminato = 0;
}

// --- Re-dimensioning ------------------------------------------------------------------------

void RidimensionaStrati() {
    // The table needs as many columns as the stratigraphy with most layers. Counts must already be
    // the new ones here: to add a layer, raise the count first; to delete one, move the layers up
    // and lower the count before calling.
    Long l = 0;
    for (Long i = 0; i < Mod.NumStratigrafie; ++i) {
        const Stratigrafia& s = Mod.Stratigrafie[i];
        Mod.MaxIdStratigrafie = std::max(Mod.MaxIdStratigrafie, s.Id);
        l = std::max(l, s.NumStrati);
    }
    // Rows follow the highest id, not the number of stratigraphies: two stratigraphies with ids 1
    // and 7 need row 7.
    Matrice<Strato> nuova(std::max<Long>(Mod.MaxIdStratigrafie, 0), l);
    const Matrice<Strato>& vecchia = Mod.Strati;
    if (!vecchia.vuota()) {
        // Only the part common to both tables is copied. Shrinking from 5 to 4 columns drops the
        // fifth layer of each row, growing leaves the new cells at their defaults.
        const Long righe = std::min(nuova.righe(), vecchia.righe());
        const Long colonne = std::min(l, vecchia.colonne());
        for (Long i = 0; i <= righe; ++i)
            for (Long j = 1; j <= colonne; ++j) nuova(i, j) = vecchia(i, j);
    }
    Mod.Strati = std::move(nuova);
}

void RidimensionaArchivi() {
    // The soil and origin tables are resized first, since the loop below runs over their new rows.
    RidimensionaTerreniArchivio();
    for (Long i = 0; i <= Mod.TerreniArchivio.righe(); ++i) {
        // Column 0 is kept blank because soils count from 1; PurgaArchivio copies it to clear the
        // places it frees.
        Mod.TerreniArchivio(i, 0) = Terreno{};
        Mod.OrigineTerreniArchivio(i, 0) = "";
    }
    Long terreni = 0;
    for (Long i = 0; i < Mod.NumStratigrafie; ++i) terreni = std::max(terreni, Mod.Stratigrafie[i].NumTerreni);
    // The present size takes part in the maximum, so the colour table only grows and no stored
    // colour is lost.
    const Long righe = std::max({kIdColoriMinimo, Mod.MaxIdStratigrafie, ColoreTerreniArchivio.righe()});
    const Long colonne = std::max({kTerreniColoriMinimo, terreni, ColoreTerreniArchivio.colonne()});
    if (righe != ColoreTerreniArchivio.righe() || colonne != ColoreTerreniArchivio.colonne())
        ColoreTerreniArchivio.ridimensionaConservando(righe, colonne);
}

Long ColoreArchivio(Long id, Long j) {
    // Outside the table a soil simply has no colour yet, so reading never enlarges it.
    if (id < 0 || j < 0 || id > ColoreTerreniArchivio.righe() || j > ColoreTerreniArchivio.colonne()) return 0;
    return ColoreTerreniArchivio(id, j);
}

void ImpostaColoreArchivio(Long id, Long j, Long colore) {
    if (id < 0 || j < 0) return;
    // Writing does enlarge the table: id 1200 with soil 3 in a table of the smallest size gives
    // 1200 rows by 50 columns.
    const Long righe = std::max({kIdColoriMinimo, id, ColoreTerreniArchivio.righe()});
    const Long colonne = std::max({kTerreniColoriMinimo, j, ColoreTerreniArchivio.colonne()});
    if (righe != ColoreTerreniArchivio.righe() || colonne != ColoreTerreniArchivio.colonne())
        ColoreTerreniArchivio.ridimensionaConservando(righe, colonne);
    ColoreTerreniArchivio(id, j) = colore;
}

bool CeStratoSenzaTerreno() {
    for (Long i = 0; i < Mod.NumStratigrafie; ++i) {
        const Stratigrafia& s = Mod.Stratigrafie[i];
        // Code 0 in the layer's own soil copy marks a layer without a soil. A stratigraphy with no
        // layers at all does not count as incomplete.
        for (Long j = 1; j <= s.NumStrati; ++j)
            if (Mod.Strati(s.Id, j).Terreno.Codice == 0) return true;
    }
    return false;
}

void PrendiCopiaAnnulla() { EditorStrat().CopiaAnnulla = FotografaStratigrafie(); }

void CopiaAnnullaSeCompleta() {
    // While a layer lacks its soil the earlier copy stays, so undoing leads back to the last
    // complete state and not to a half-finished one.
    if (!CeStratoSenzaTerreno()) PrendiCopiaAnnulla();
}

// --- Closing ------------------------------------------------------------------------------------

std::string TestoStratiSenzaTerreno() {
    return Inglese() ? "There are layers that have not the soil assigned!"
                     : "Sono presenti strati, ai quali non è stato attribuito un terreno!\n"
                       "Perfezionare la stratigrafia incompleta prima di definirne una nuova.";
}

std::string TestoSalvaModifiche() {
    return Inglese() ? "Save changes to soil definition?" : "Salvare le modifiche alla definizione del terreno?";
}

std::string TestoTerreniRiuniti(const std::vector<std::string>& stratigrafie) {
    std::string testo = Inglese() ? "Equal soils (the same name and the same parameters) of the soils archive of the "
                                    "following stratigraphies have been merged into one:"
                                  : "I terreni uguali (stesso nome e stessi parametri) dell'archivio dei terreni delle "
                                    "seguenti stratigrafie sono stati riuniti in uno solo:";
    for (const std::string& nome : stratigrafie) testo += "\n" + nome;
    return testo;
}

bool UnisciTerreniUgualiEditor() {
    std::vector<std::string> riunite;
    // Each archive is merged on its own; equal soils of two different stratigraphies both remain.
    for (Long j = 0; j < Mod.NumStratigrafie && j <= Mod.Stratigrafie.limite(); ++j)
        if (UnisciTerreniUguali(Mod.Stratigrafie[j]) > 0) riunite.push_back(Mod.Stratigrafie[j].Nome.rifilato());
    if (riunite.empty()) return false;
    MostraMessaggio(TestoTerreniRiuniti(riunite), TitoloAvviso(), Icona::Avviso);
    return true;
}

bool ChiudiEditorStratigrafie() {
    auto& e = EditorStrat();
    // In these two modes the job is exchanged through "stra.geo", so closing may ask whether to
    // write it.
    const bool scambio = Mod.ModoInterazione == 1 || Mod.ModoInterazione == 2;
    CopiaStratigrafie istantanea;
    std::string nomeArchivio = Mod.NomeArchivioStratigrafie, nomeDatabase = Mod.NomeDatabaseTerreni;
    // Taken before merging and renumbering, which change the tables even if the user then decides
    // to stay.
    if (scambio) istantanea = FotografaStratigrafie();

    if (CeStratoSenzaTerreno()) {
        if (MostraMessaggio(TestoStratiSenzaTerreno(), TitoloAvviso(), Icona::Avviso, Pulsanti::SiNo) != Risposta::Si)
            return false;
        // No undo copy since loading: the tables as they were loaded.
        RipristinaStratigrafie(e.CopiaAnnulla.presente ? e.CopiaAnnulla : e.CopiaCaricata);
        // The restored state holds no stratigraphy that was ever numbered, so neither the archive
        // nor the database keeps a name.
        if (Mod.UltimoIdStratigrafia == 0) {
            Mod.NomeArchivioStratigrafie = kAnonimo;
            Mod.NomeDatabaseTerreni = kAnonimo;
        }
    } else if (Mod.ModoInterazione == 2) {
        Mod.DatiCaricati = 1;
    }

    // Equal soils in one archive (the new-soil button pressed twice, a copy
    // given back its soil's name) are kept as one, as every load of the
    // stratigraphies keeps them: the job closed here is the job a file of it
    // opens as.
    if (UnisciTerreniUgualiEditor()) e.Modificato = 1;
    // The soils numbered job-wide as every load numbers them (a soil of the
    // database keeps its code when it enters an archive, a new soil takes
    // the code after the highest in use): the codes the job is saved with
    // are the codes it opens with.
    if (e.Modificato == 1) {
        // Renumbering comes after the merge, so soils about to disappear use up no codes, and
        // before the write, so the exchange file gets the final codes.
        const Esito unione = UnisciTerreniStratigrafie();
        if (!unione) {
            MostraMessaggio(unione.messaggio, TitoloAvviso(), Icona::Avviso);
            return false;
        }
    }

    if (scambio && e.Modificato == 1) {
        // The window stays as closing found it.
        const auto resta = [&] {
            // This also reverses the merge and the renumbering done above, together with the
            // names.
            RipristinaStratigrafie(istantanea);
            Mod.NomeArchivioStratigrafie = nomeArchivio;
            Mod.NomeDatabaseTerreni = nomeDatabase;
            return false;
        };
        const Risposta r = MostraMessaggio(TestoSalvaModifiche(), TitoloAvviso(), Icona::Avviso, Pulsanti::SiNoAnnulla);
        if (r == Risposta::Annulla) return resta();
        // Answering no skips the write but still closes, with the edited tables left in Mod.
        if (r == Risposta::Si) {
            const Esito esito = ScriviStraGeo();
            if (!esito) {
                // A failure that already showed its message is not reported twice.
                if (!esito.mostrato) MostraMessaggio(esito.messaggio, TitoloAvviso(), Icona::Avviso);
                return resta();
            }
        }
    }
    e.Modificato = 0;
    return true;
}

void AnnullaEditorStratigrafie() {
    auto& e = EditorStrat();
    // The whole model is put back, so changes made to the soil database since AvviaStatoEditor are
    // undone as well. Without a stored copy nothing is replaced.
    if (e.LavoroCaricato.presente) {
        Mod = e.LavoroCaricato.modello;
        ColoreTerreniArchivio = e.LavoroCaricato.coloriArchivio;
        OrigineTerreniDatabase = e.LavoroCaricato.originiDatabase;
    }
    e.Modificato = 0;
}

// --- New archive ------------------------------------------------------------------------------------

std::string NomeNuovoArchivioStratigrafie() {
    if (Mod.ModoInterazione >= 1 && Mod.ModoInterazione <= 4) return Mod.TitoloLavoro + ".str";
    return "Nuovo Archivio.str";
}

void AzzeraArchivioStratigrafie() {
    EditorStrat().Modificato = 1;
    // With the counter at 0 the next stratigraphy gets Id 1, so the exchange ids recorded for the
    // old numbering must go too.
    Mod.UltimoIdStratigrafia = 0;
    Mod.IdScambioStratigrafie.clear();
    Mod.NumStratigrafie = 0;
    Mod.StratigrafiaCorrente = 0;
    Mod.Stratigrafie.ridimensiona(0);
    // The tables drop to their smallest size; AggiungiStratigrafia enlarges them again through the
    // two resizing functions.
    Mod.Strati.ridimensiona(1, 1);
    Mod.TerreniArchivio.ridimensiona(1, 1);
    Mod.OrigineTerreniArchivio.ridimensiona(1, 1);
    Mod.NomeArchivioStratigrafie = NomeNuovoArchivioStratigrafie();
}

bool CaricaPrototipoEditor() {
    // A database that already has a name is never replaced by the prototype; false then means that
    // nothing was read.
    if (Mod.NomeDatabaseTerreni != kAnonimo) return false;
    const bool inglese = Inglese();
    const std::string percorso = PercorsoPrototipo(inglese);
    std::error_code ec;
    const std::filesystem::path sistema(PercorsoDiSistema(percorso));
    bool letto = false;
    if (!std::filesystem::is_regular_file(sistema, ec)) {
        MostraMessaggio(inglese ? "The database 'prototype.trn' was not found!\n"
                                  "Use the 'Soil database' command to make it available."
                                : "Il database 'prototipo.trn' dei terreni non è stato trovato!\n"
                                  "Utilizzare il comando 'Database terreni' per renderne uno disponibile.",
                        TitoloAvviso(), Icona::Avviso);
    } else if (std::filesystem::file_size(sistema, ec) > 0 && !ec) {
        // The file is read into a local result, so a failed read leaves the present database in
        // place. An empty file is passed over without a message.
        TerreniLetti letti;
        if (LeggiFileTerreni(percorso, letti)) {
            Mod.TerreniDatabase = std::move(letti.terreni);
            Mod.NumTerreniDatabase = letti.numero;
            Mod.ColoriTerreniDatabase.ridimensiona(Mod.NumTerreniDatabase);
            // Soil i takes colour i, so the soils start with different palette positions.
            for (Long i = 0; i <= Mod.NumTerreniDatabase; ++i) Mod.ColoriTerreniDatabase[i] = i;
            Mod.NomeDatabaseTerreni = inglese ? "prototype.trn" : "prototipo.trn";
            Mod.TitoloDatabaseTerreni = Mod.NomeDatabaseTerreni;
            letto = true;
        }
    }
    // Done whether or not the file was read, because the origins must match the database positions
    // that VociDatabase walks through.
    OrigineTerreniDatabase.ridimensiona(std::max<Long>(Mod.NumTerreniDatabase, 0));
    for (Long i = 1; i <= Mod.NumTerreniDatabase; ++i) OrigineTerreniDatabase[i] = Mod.NomeDatabaseTerreni;
    return letto;
}

// --- Stratigraphies ----------------------------------------------------------------------------------------

std::optional<Long> NumeroNuovaStratigrafia() {
    // Only names beginning with the standard prefix count: with "Nuova stratigrafia n. 1" and
    // "Nuova stratigrafia n. 4" in the list the result is 5, and the gap is not filled.
    double n = 0;
    for (Long i = 0; i < Mod.NumStratigrafie; ++i) {
        const Testo40& nome = Mod.Stratigrafie[i].Nome;
        if (nome.rifilato().rfind(kPrefissoNuova, 0) != 0) continue;
        const auto b = nome.byte();
        // A name has 40 bytes; after the 21 of the prefix, 19 are left for the number. The blank
        // before the number is skipped by NumeroIniziale.
        const double v = NumeroIniziale(std::string_view(b.data() + 21, 19));
        if (v >= n) n = std::nearbyint(v);
    }
    // Compared as doubles before the cast, so a huge or infinite number in a name is refused
    // instead of overflowing. 2147483647 is already too high, because its successor does not fit.
    if (!(n + 1 <= static_cast<double>(std::numeric_limits<Long>::max()))) return std::nullopt;
    return static_cast<Long>(n) + 1;
}

std::string NomeNuovaStratigrafia(Long n) { return std::string(kPrefissoNuova) + " " + std::to_string(n); }

std::string RifiutoNuovaStratigrafia() {
    // An empty result means a stratigraphy may be added. AggiungiStratigrafia does not check these
    // limits itself, so this has to be asked first.
    if (CeStratoSenzaTerreno()) return TestoStratiSenzaTerreno();
    if (Mod.UltimoIdStratigrafia >= kMassimoIdStratigrafie || !NuovoIdScambio())
        return TestoLimite("identificativi di stratigrafia", "stratigraphy identifiers", kMassimoIdStratigrafie);
    if (Mod.NumStratigrafie >= kMassimoStratiOTerreni)
        return TestoLimite("stratigrafie", "stratigraphies", kMassimoStratiOTerreni);
    if (!NumeroNuovaStratigrafia())
        return TestoLimite("stratigrafie numerate", "numbered stratigraphies", std::numeric_limits<Long>::max());
    return {};
}

Long AggiungiStratigrafia(const std::string& nome) {
    // The id the structural program will know it by: one no stratigraphy
    // holds or held (the Id itself unless "stra.geo" gave other ids).
    const Long idScambio = NuovoIdScambio().value_or(Mod.UltimoIdStratigrafia + 1);
    // Deleting a stratigraphy does not lower this counter, so its id is not handed to the next
    // one, whose row would otherwise start with the old layers.
    Mod.UltimoIdStratigrafia += 1;
    // Only ids that differ are recorded: Id 5 known outside as 9 is stored as 5 -> 9, while 5
    // known as 5 needs no entry.
    if (idScambio != Mod.UltimoIdStratigrafia)
        Mod.IdScambioStratigrafie[Mod.UltimoIdStratigrafia] = idScambio;
    else
        Mod.IdScambioStratigrafie.erase(Mod.UltimoIdStratigrafia);
    const Long p = Mod.NumStratigrafie;
    Mod.NumStratigrafie = p + 1;
    Mod.Stratigrafie.ridimensionaConservando(Mod.NumStratigrafie);
    Mod.StratigrafiaCorrente = p;
    // Taken after the list was resized; an earlier reference could point to released memory.
    Stratigrafia& s = Mod.Stratigrafie[p];
    s = Stratigrafia{};
    s.Id = Mod.UltimoIdStratigrafia;
    s.Nome = nome;
    s.NumTerreni = 0;
    // One layer is counted just for the resizing below, so the table has a column for it. The
    // count then returns to 0, and PrimoStratoSeVuota creates the actual first layer.
    s.NumStrati = 1;
    s.QuotaFalda = -1;
    // The list keeps one blank element after the last stratigraphy; CancellaElementoMatrice
    // restores the same arrangement.
    Mod.Stratigrafie[Mod.NumStratigrafie] = Stratigrafia{};
    RidimensionaStrati();
    RidimensionaArchivi();
    s.NumStrati = 0;
    return p;
}

Long CancellaElementoMatrice(Long posizione) {
    const Long n = Mod.NumStratigrafie;
    // The last remaining stratigraphy cannot be deleted, so Corrente still has an element to refer
    // to.
    if (n < 2 || posizione < 0 || posizione >= n) return Mod.StratigrafiaCorrente;
    // Only the list entries move. Layers, soils and colours stay where they are, because their
    // rows follow the Id and not the position.
    for (Long a = posizione + 1; a < n; ++a) Mod.Stratigrafie[a - 1] = Mod.Stratigrafie[a];
    Mod.NumStratigrafie = n - 1;
    Mod.Stratigrafie.ridimensionaConservando(Mod.NumStratigrafie);
    Mod.Stratigrafie[Mod.NumStratigrafie] = Stratigrafia{};
    // The previous stratigraphy becomes current: deleting position 2 selects 1, deleting position
    // 0 selects the one that moved into its place.
    const Long p = posizione > 0 ? posizione - 1 : 0;
    Mod.StratigrafiaCorrente = p;
    RidimensionaStrati();
    RidimensionaArchivi();
    return p;
}

void RinominaStratigrafia(Long posizione, const std::string& vecchio, const std::string& testo) {
    const std::string nuovo = FormaNome(testo);
    if (nuovo.empty() || posizione < 0 || posizione >= Mod.NumStratigrafie) return;
    const std::string vecchioRifilato = Rifila(vecchio);
    // Soils record the stratigraphy they come from by name, and copies may sit in other archives,
    // so all archives are searched for the old name.
    for (Long i = 0; i < Mod.NumStratigrafie; ++i) {
        const Stratigrafia& s = Mod.Stratigrafie[i];
        for (Long j = 1; j <= s.NumTerreni; ++j) {
            Testo40& origine = Mod.OrigineTerreniArchivio(s.Id, j);
            if (origine.rifilato() == vecchioRifilato) origine = nuovo;
        }
    }
    Stratigrafia& s = Mod.Stratigrafie[posizione];
    // Compared after storing, because the field holds only 40 characters: a text that differs only
    // beyond them is no change.
    const Testo40 prima = s.Nome;
    s.Nome = nuovo;
    if (s.Nome != prima) EditorStrat().Modificato = 1;
}

// --- Soils of the archive ------------------------------------------------------------------------------------

namespace {

// Room for one more soil in the current archive, with a new code; the
// refusal message otherwise.
std::optional<Long> PreparaNuovoTerreno(EsitoTerrenoArchivio& esito) {
    // Both refusals come before anything is altered, so a caller that gets no code can return at
    // once with the message.
    const Stratigrafia& s = Corrente();
    if (s.NumTerreni >= kMassimoStratiOTerreni) {
        esito.messaggio = TestoLimite("terreni in archivio", "soils in the archive", kMassimoStratiOTerreni);
        return std::nullopt;
    }
    // The highest code is taken over the whole job: database codes up to 12 and archive codes up
    // to 15 give 16.
    const Long c = CodiceMassimo();
    if (c == std::numeric_limits<Long>::max()) {
        esito.messaggio = TestoLimite("per il codice di un terreno", "for a soil code", c);
        return std::nullopt;
    }
    return c + 1;
}

Long AggiungiPosizione() {
    Stratigrafia& s = Corrente();
    // The count is raised first because the resizing reads it to find how many columns are needed.
    s.NumTerreni += 1;
    RidimensionaArchivi();
    return s.NumTerreni;
}

}  // namespace

EsitoTerrenoArchivio NuovoTerrenoArchivio() {
    EsitoTerrenoArchivio esito;
    // The job is marked as changed only after the code was granted, so a refusal does not lead to
    // a save question.
    const auto codice = PreparaNuovoTerreno(esito);
    if (!codice) return esito;
    EditorStrat().Modificato = 1;
    const Long n = AggiungiPosizione();
    const Stratigrafia& s = Corrente();
    Terreno t{};
    t.Codice = *codice;
    t.Nome = "Nuovo terreno";
    t.Comportamento = 2;
    t.Retino = 2;
    Mod.TerreniArchivio(s.Id, n) = t;
    // A soil created here names its own stratigraphy as origin, which is the text
    // RinominaStratigrafia looks for.
    Mod.OrigineTerreniArchivio(s.Id, n) = s.Nome.rifilato();
    // The new code also serves as colour number, so a new soil normally differs in colour from
    // those before it.
    ImpostaColoreArchivio(s.Id, n, *codice);
    esito.fatto = true;
    esito.posizione = n;
    return esito;
}

EsitoTerrenoArchivio CopiaTerrenoArchivio(Long selezionato) {
    EsitoTerrenoArchivio esito;
    // An invalid selection returns without a message, whereas a reached limit fills one in.
    if (selezionato < 1 || selezionato > Corrente().NumTerreni) return esito;
    const auto codice = PreparaNuovoTerreno(esito);
    if (!codice) return esito;
    EditorStrat().Modificato = 1;
    const Long n = AggiungiPosizione();
    const Stratigrafia& s = Corrente();
    // Read after the archive was enlarged, and copied whole, so only code and name need changing.
    Terreno t = Mod.TerreniArchivio(s.Id, selezionato);
    t.Codice = *codice;
    t.Nome = t.Nome.rifilato() + "(COPIA)";
    Mod.TerreniArchivio(s.Id, n) = t;
    Mod.OrigineTerreniArchivio(s.Id, n) = s.Nome.rifilato();
    ImpostaColoreArchivio(s.Id, n, *codice);
    esito.fatto = true;
    esito.posizione = n;
    return esito;
}

// A soil is kept only if a layer's copy equals it, code included. The kept ones are packed in
// place: with soils 1 and 3 of 4 in use, 3 moves to place 2 and places 3 and 4 are cleared.
Long PurgaArchivio() {
    Stratigrafia& s = Corrente();
    const Long id = s.Id;
    Long tenuti = 0;
    for (Long j = 1; j <= s.NumTerreni; ++j) {
        bool usato = false;
        for (Long k = 1; k <= s.NumStrati && !usato; ++k)
            usato = ConfrontaTerreni(Mod.Strati(id, k).Terreno, Mod.TerreniArchivio(id, j));
        if (!usato) continue;
        ++tenuti;
        // The target never lies beyond the soil being read, so no soil still to be examined is
        // overwritten.
        if (tenuti != j) {
            Mod.TerreniArchivio(id, tenuti) = Mod.TerreniArchivio(id, j);
            Mod.OrigineTerreniArchivio(id, tenuti) = Mod.OrigineTerreniArchivio(id, j);
            ImpostaColoreArchivio(id, tenuti, ColoreArchivio(id, j));
        }
    }
    for (Long j = tenuti + 1; j <= s.NumTerreni; ++j) {
        Mod.TerreniArchivio(id, j) = Mod.TerreniArchivio(id, 0);
        Mod.OrigineTerreniArchivio(id, j) = "";
        // Colours that are already 0 are left alone, which avoids enlarging the colour table for
        // nothing.
        if (ColoreArchivio(id, j) != 0) ImpostaColoreArchivio(id, j, 0);
    }
    // Lowered only now, since the clearing loop needs the old count.
    s.NumTerreni = tenuti;
    RidimensionaArchivi();
    return tenuti;
}

// A database soil takes the colour of an equal archive soil, the code being ignored, so the same
// soil looks alike in both trees. The rest get colours that no archive soil uses.
void RicoloraDatabase(bool indicizzato) {
    const Long n = Mod.NumTerreniDatabase;
    Mod.ColoriTerreniDatabase.ridimensiona(std::max<Long>(n, 0));
    // Includes the colours of archive soils without a match in the database, so these are not
    // given out again either.
    std::vector<Long> usati;
    for (Long k = 0; k < Mod.NumStratigrafie; ++k) {
        const Stratigrafia& s = Mod.Stratigrafie[k];
        for (Long j = 1; j <= s.NumTerreni; ++j) usati.push_back(ColoreArchivio(s.Id, j));
    }
    // The indexed way builds one key per soil, the other compares each database soil with each
    // archive soil. In both, the last equal archive soil decides the colour.
    if (indicizzato) {
        // Stored form with the code 0 -> colour of the last equal archive soil.
        std::unordered_map<std::string, Long> indice;
        for (Long k = 0; k < Mod.NumStratigrafie; ++k) {
            const Stratigrafia& s = Mod.Stratigrafie[k];
            for (Long j = 1; j <= s.NumTerreni; ++j)
                indice[ChiaveSenzaCodice(Mod.TerreniArchivio(s.Id, j))] = ColoreArchivio(s.Id, j);
        }
        for (Long i = 1; i <= n; ++i) {
            const auto it = indice.find(ChiaveSenzaCodice(Mod.TerreniDatabase[i]));
            if (it != indice.end()) Mod.ColoriTerreniDatabase[i] = it->second;
        }
    } else {
        for (Long i = 1; i <= n; ++i) {
            Terreno d = Mod.TerreniDatabase[i];
            d.Codice = 0;
            for (Long k = 0; k < Mod.NumStratigrafie; ++k) {
                const Stratigrafia& s = Mod.Stratigrafie[k];
                for (Long j = 1; j <= s.NumTerreni; ++j) {
                    Terreno a = Mod.TerreniArchivio(s.Id, j);
                    a.Codice = 0;
                    if (ConfrontaTerreni(d, a)) Mod.ColoriTerreniDatabase[i] = ColoreArchivio(s.Id, j);
                }
            }
        }
    }
    // The binary search below needs the colours in order.
    std::sort(usati.begin(), usati.end());
    // The counter runs on across the soils, so each gets a different number: with 1, 2 and 4 in
    // use, three uncoloured soils get 3, 5 and 6.
    Long c = 0;
    for (Long i = 1; i <= n; ++i) {
        if (Mod.ColoriTerreniDatabase[i] != 0) continue;
        do {
            ++c;
        } while (std::binary_search(usati.begin(), usati.end(), c));
        Mod.ColoriTerreniDatabase[i] = c;
    }
}

void DopoImportazioneDatabase() {
    // An import changes both the number and the positions of the soils, so colours and origins,
    // kept by position, are brought into line again.
    RicoloraDatabase(true);
    OrigineTerreniDatabase.ridimensionaConservando(std::max<Long>(Mod.NumTerreniDatabase, 0));
    for (Long i = 1; i <= Mod.NumTerreniDatabase; ++i) OrigineTerreniDatabase[i] = Mod.NomeDatabaseTerreni;
}

// --- Layers --------------------------------------------------------------------------------------------------------

std::string EtichettaStrato(Long k) { return "Strato n. " + std::to_string(k); }

Long StratoDaEtichetta(const std::string& etichetta, const Stratigrafia& s) {
    if (etichetta.empty() || s.NumStrati < 1) return 0;
    // "Strato n. " has 10 characters, so the number starts at offset 10: "Strato n. 3" gives 3.
    // EtichettaStrato must keep the same length before the number.
    const double v = etichetta.size() > 10 ? NumeroIniziale(std::string_view(etichetta).substr(10)) : 0;
    // A label without a usable number selects the first layer, one beyond the end the last. Both
    // cases are settled before the cast, so an infinite value never reaches it.
    if (!(v >= 1)) return 1;
    if (v >= s.NumStrati) return s.NumStrati;
    return std::clamp<Long>(static_cast<Long>(std::nearbyint(v)), 1, s.NumStrati);
}

bool PrimoStratoSeVuota(Stratigrafia& s) {
    if (s.NumStrati > 0) return false;
    // Set before the resizing, which otherwise might not provide the column written just below.
    s.NumStrati = 1;
    s.QuotaFalda = -1;
    RidimensionaStrati();
    Mod.Strati(s.Id, 1) = StratoNuovo();
    ImpostaColoreArchivio(s.Id, 1, 0);
    return true;
}

std::optional<Long> InserisciStrato(Long k, bool sopra, std::string& rifiuto) {
    Stratigrafia& s = Corrente();
    if (s.NumStrati >= kMassimoStratiOTerreni) {
        rifiuto = TestoLimite("strati", "layers", kMassimoStratiOTerreni);
        return std::nullopt;
    }
    // Must come before the change. The layer inserted here has no soil, so a second insertion made
    // before it gets one keeps the earlier undo copy.
    CopiaAnnullaSeCompleta();
    EditorStrat().Modificato = 1;
    k = std::clamp<Long>(k, 1, std::max<Long>(s.NumStrati, 1));
    // Above takes the place of layer k, below the one after it.
    const Long p = sopra ? k : k + 1;
    const Long m = s.NumStrati;
    s.NumStrati = m + 1;
    RidimensionaStrati();
    const Long id = s.Id;
    // Runs from the bottom up, so no layer is overwritten before it has moved. Inserting below
    // layer 2 of 3 gives p = 3: layer 3 moves to 4 and place 3 becomes free.
    for (Long i = m; i >= p; --i) Mod.Strati(id, i + 1) = Mod.Strati(id, i);
    Mod.Strati(id, p) = StratoNuovo();
    return p;
}

Long CancellaStrato(Long k) {
    Stratigrafia& s = Corrente();
    const Long n = s.NumStrati;
    // A stratigraphy with layers keeps at least one, so the only layer stays and remains selected.
    if (n <= 1) return k;
    k = std::clamp<Long>(k, 1, n);
    EditorStrat().Modificato = 1;
    EditorStrat().StratoEliminato = 1;
    // Deleting the last of 4 layers selects 3; deleting layer 2 keeps 2 selected, which is then
    // the former layer 3.
    const Long selezionato = k == n ? k - 1 : k;
    const Long id = s.Id;
    // Runs downwards, the opposite of insertion, because the layers move up by one. The count is
    // lowered afterwards, since resizing earlier could cut off the last layer.
    for (Long i = k + 1; i <= n; ++i) Mod.Strati(id, i - 1) = Mod.Strati(id, i);
    s.NumStrati = n - 1;
    RidimensionaStrati();
    return selezionato;
}

EsitoSpessore ConfermaSpessore(Long k, const std::string& testo) {
    EsitoSpessore esito;
    Stratigrafia& s = Corrente();
    if (k < 1 || k > s.NumStrati) return esito;
    // The box's own text for the stored thickness keeps it as it is.
    if (Mod.Strati(s.Id, k).Spessore > 0 && TestoMostratoDi(testo, Mod.Strati(s.Id, k).Spessore)) {
        // The display has one decimal: a stored 33.33 is shown as 33.3, and confirming that text
        // must not replace the finer value.
        esito.accettato = true;
        return esito;
    }
    double letto = 0;
    if (!TestoNelIntervallo(testo, kIntervalloSpessoreDigitato, letto)) return esito;
    const Single v = static_cast<Single>(letto);
    // Tested again after the conversion, because a very small positive double can become 0 as a
    // Single.
    if (!(v > 0)) return esito;
    Strato& strato = Mod.Strati(s.Id, k);
    esito.accettato = true;
    // Typing the same value again is accepted without marking the job as changed.
    if (v != strato.Spessore) {
        esito.cambiato = true;
        EditorStrat().Modificato = 1;
    }
    strato.Spessore = v;
    return esito;
}

bool AssegnaTerrenoStrato(Long k, Long terreno) {
    const Stratigrafia& s = Corrente();
    // Layer and soil both count from 1, and the soil must belong to the archive of the current
    // stratigraphy.
    if (k < 1 || k > s.NumStrati || terreno < 1 || terreno > s.NumTerreni) return false;
    Strato& strato = Mod.Strati(s.Id, k);
    const Terreno& t = Mod.TerreniArchivio(s.Id, terreno);
    strato.CodiceTerreno = t.Codice;
    strato.Origine = Mod.OrigineTerreniArchivio(s.Id, terreno);
    // The layer receives its own copy of the soil. Later edits of the archive soil do not reach
    // it, and PurgaArchivio and PianoColonna find the pair again by comparing contents.
    strato.Terreno = t;
    return true;
}

std::string TestoSpessore(Long k) {
    const Stratigrafia& s = Corrente();
    if (k < 1 || k > s.NumStrati) return {};
    return VirgolaInPunto(FormattaNumero(Mod.Strati(s.Id, k).Spessore, 1));
}

// --- The column ------------------------------------------------------------------------------------------------------

GeometriaColonna CalcolaColonna(const Stratigrafia& s, int larghezza, int altezza, const std::string& testoFalda) {
    // Scales the layers to the drawing, keeping the top tenth for the sky. With a height of 205, H
    // is 200 and the ground lies at 20; layers of 100 and 300 cm then run from 20 to 65 and from
    // 65 to 200.
    GeometriaColonna g;
    g.H = std::nearbyint(static_cast<double>(altezza) - 5);
    g.W = std::nearbyint(static_cast<double>(larghezza) - 5);
    const Long n = std::max<Long>(s.NumStrati, 0);
    // Element 0 stays unused so that the indices match the layer numbers.
    g.tetto.assign(static_cast<std::size_t>(n) + 1, 0);
    g.letto.assign(static_cast<std::size_t>(n) + 1, 0);
    Single totale = 0;
    for (Long i = 1; i <= n; ++i) totale += Mod.Strati(s.Id, i).Spessore;
    g.totale = totale;
    if (n == 0) return g;
    // If the total is zero or not finite the shares cannot be computed, so the layers get equal
    // heights and no water level is drawn.
    const bool proporzionale = totale > 0 && std::isfinite(totale);
    const Single cima = static_cast<Single>(0.1 * g.H);
    g.tetto[1] = cima;
    // The bottom of the last layer is set directly, so rounding in the shares cannot leave a gap
    // at the lower edge.
    g.letto[static_cast<std::size_t>(n)] = static_cast<Single>(g.H);
    // Each turn ends layer i - 1 and starts layer i at the same value, so neighbouring layers meet
    // exactly.
    for (Long i = 2; i <= n; ++i) {
        const Single quota = proporzionale ? Mod.Strati(s.Id, i - 1).Spessore / totale : 1.0f / static_cast<Single>(n);
        g.letto[static_cast<std::size_t>(i - 1)] =
            (static_cast<Single>(g.H) - cima) * quota + g.tetto[static_cast<std::size_t>(i - 1)];
        g.tetto[static_cast<std::size_t>(i)] = g.letto[static_cast<std::size_t>(i - 1)];
    }
    if (!testoFalda.empty() && proporzionale) {
        const Single v = ValoreNumerico(testoFalda);
        // The depth uses the same scale as the layers: in a column 200 high with 400 cm of soil, a
        // depth of 200 lies at 20 + 180 * 200 / 400 = 110.
        const double y = cima + (g.H - cima) * static_cast<double>(v) / totale;
        if (std::isfinite(y)) {
            g.falda = true;
            // Extreme depths are limited to a million either way, which keeps the coordinate in a
            // range that still fits a whole number.
            g.yFalda = std::nearbyint(std::clamp(y, -1e6, 1e6));
        }
    }
    return g;
}

Long StratoAlPunto(const GeometriaColonna& g, double y) {
    // The comparisons are strict, so a point exactly on a boundary belongs to no layer and gives
    // 0, as does one in the sky or below the column.
    Long k = 0;
    for (std::size_t i = 1; i < g.tetto.size(); ++i)
        if (g.tetto[i] < y && y < g.letto[i]) k = static_cast<Long>(i);
    return k;
}

std::vector<PassoColonna> PianoColonna(const Stratigrafia& s, const GeometriaColonna& g) {
    // The steps are listed in painting order, later ones covering earlier ones: sky, water,
    // layers, ground line. Changing the order changes the picture.
    std::vector<PassoColonna> passi;
    const Long nero = 0;
    const Long grigio = 128 + 256 * 128 + 65536 * 128;
    // The left 60 percent of the width shows the soil's colour and text, the rest its hatch.
    const double bordo = 0.6 * g.W;
    // The number of layers comes from the geometry, so `g` must have been computed for `s` since
    // its last change of layers.
    const Long n = static_cast<Long>(g.tetto.size()) - 1;
    if (n < 1) return passi;
    const double cima = g.tetto[1];
    // Three steps for each layer, plus sky, water and ground line.
    passi.reserve(static_cast<std::size_t>(3 * n + 3));
    // The sky, outlined in the drawing colour (black).
    passi.push_back({PassoColonna::Riquadro, 0, 0, g.W, cima, nero, 0, 255 + 256 * 255 + 65536 * 255, {}});
    // Listed before the layers, so their hatched boxes are drawn over the water and not hidden by
    // it.
    if (g.falda)
        passi.push_back({PassoColonna::Riquadro, bordo, g.yFalda, g.W, g.letto[static_cast<std::size_t>(n)],
                         0 + 256 * 250 + 65536 * 250, 0, 180 + 256 * 255 + 65536 * 255, {}});
    for (Long i = 1; i <= n; ++i) {
        const Strato& strato = Mod.Strati(s.Id, i);
        // The colour belongs to the archive soil, not to the layer, so the equal soil has to be
        // found; the last match counts. 0 means that none is equal, and colour 0 is used.
        Long u = 0;
        for (Long j = 1; j <= s.NumTerreni; ++j)
            if (ConfrontaTerreni(Mod.TerreniArchivio(s.Id, j), strato.Terreno)) u = j;
        const double y1 = g.tetto[static_cast<std::size_t>(i)], y2 = g.letto[static_cast<std::size_t>(i)];
        // Hatches 1 to 7 are kept; 0 and values outside the range are drawn as hatch 1.
        const int retino = strato.Terreno.Retino >= 0 && strato.Terreno.Retino <= 7 && strato.Terreno.Retino != 0
                               ? strato.Terreno.Retino
                               : 1;
        passi.push_back({PassoColonna::Riquadro, bordo, y1, g.W, y2, nero, retino, grigio, {}});
        const Long colore = RgbDi(u != 0 ? ColoreArchivio(s.Id, u) : 0);
        passi.push_back({PassoColonna::Riquadro, 0, y1, bordo, y2, nero, 0, colore, {}});
        PassoColonna testo;
        testo.tipo = PassoColonna::Testo;
        testo.x1 = 3;
        // Sets the text 6 units above the middle of the layer: between 20 and 65 it starts at
        // 36.5.
        testo.y1 = (y2 - y1) / 2 + y1 - 6;
        // Black text, white on a dark colour so that it stays readable.
        testo.bordo = Scuro(colore) ? 255 + 256 * 255 + 65536 * 255 : nero;
        testo.testo = Codice000(strato.CodiceTerreno) + "  " + strato.Terreno.Nome.rifilato();
        passi.push_back(std::move(testo));
    }
    // The ground line is a thin black bar reaching 3 percent to either side of the top: 19.4 to
    // 20.6 for a top at 20. Coming last, it covers the joint between sky and first layer.
    passi.push_back({PassoColonna::Riquadro, 0, 0.97 * cima, g.W, 1.03 * cima, nero, 0, nero, {}});
    return passi;
}

// --- Trees ----------------------------------------------------------------------------------------------------------------

std::vector<VoceAlbero> VociArchivio() {
    std::vector<VoceAlbero> voci;
    // Without stratigraphies there is no current one to refer to, so the list is empty.
    if (Mod.NumStratigrafie < 1) return voci;
    const Stratigrafia& s = Corrente();
    // Soil j is given the number j + 1, so the first soil carries 2 and 1 stays free.
    voci.reserve(static_cast<std::size_t>(std::max<Long>(s.NumTerreni, 0)));
    for (Long j = 1; j <= s.NumTerreni; ++j)
        voci.push_back({TestoNodoTerreno(Mod.TerreniArchivio(s.Id, j), Mod.OrigineTerreniArchivio(s.Id, j)),
                        RgbDi(ColoreArchivio(s.Id, j)), j + 1});
    return voci;
}

std::vector<VoceAlbero> VociDatabase(bool lunga) {
    std::vector<VoceAlbero> voci;
    // Count and table size are kept separately, so the smaller of the two limits the loop.
    const Long n = std::min(Mod.NumTerreniDatabase, Mod.TerreniDatabase.limite());
    voci.reserve(static_cast<std::size_t>(std::max<Long>(n, 0)));
    for (Long i = 1; i <= n; ++i) {
        const Terreno& t = Mod.TerreniDatabase[i];
        // If the colour table is shorter than the database, a soil falls back on its own position,
        // the colours CaricaPrototipoEditor starts with. The origins are guarded in the same way,
        // with an empty text.
        const Long colore = i <= Mod.ColoriTerreniDatabase.limite() ? Mod.ColoriTerreniDatabase[i] : i;
        std::string testo;
        if (lunga)
            testo = TestoNodoTerreno(t, i <= OrigineTerreniDatabase.limite() ? OrigineTerreniDatabase[i] : Testo40{});
        else
            testo = TestoNodoTerreno(t);
        voci.push_back({std::move(testo), RgbDi(colore), i + 1});
    }
    return voci;
}

}  // namespace vantora
