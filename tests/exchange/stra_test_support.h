// Shared pieces of the tests of the settings and stratigraphy blocks, the
// ".str" archive and "stra.geo": the fixture files, the store that the
// fixtures hold, a writer of old random-access records and a snapshot of the
// model for "left as it was" checks.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/platform/item_reader.h"
#include "core/platform/messages.h"
#include "core/settings.h"
#include "core/store.h"
#include "core/stored_forms.h"
#include "exchange/soils_merge.h"

namespace vantora::test {

// VANTORA_TEST_DATA replaces only the "tests/data" root, and "/exchange/stra/" is added either
// way. Without the variable the path is relative, so the tests must run from the folder that holds
// "tests".
inline std::string PercorsoDati(const std::string& nome) {
    const char* d = std::getenv("VANTORA_TEST_DATA");
    return std::string(d != nullptr ? d : "tests/data") + "/exchange/stra/" + nome;
}

// A missing fixture marks the test as failed but does not stop it: the caller goes on with an
// empty string, so later checks may fail as a result of the first.
inline std::string LeggiDati(const std::string& nome) {
    auto b = LeggiFileBinario(PercorsoDati(nome));
    if (!b) ADD_FAILURE() << "fixture missing: " << nome;
    return b.value_or(std::string());
}

// Lines of Windows-1252 bytes ended by CR LF (the bytes left as they are).
inline std::vector<std::string> Righe(const std::string& dati) {
    // A CR LF at the very end adds no empty last line, but empty lines in between are kept:
    // "a\r\n\r\nb" gives "a", "" and "b".
    std::vector<std::string> out;
    std::size_t p = 0;
    while (p < dati.size()) {
        const std::size_t q = dati.find("\r\n", p);
        // A last line without CR LF still counts as a line.
        if (q == std::string::npos) {
            out.push_back(dati.substr(p));
            break;
        }
        out.push_back(dati.substr(p, q - p));
        p = q + 2;
    }
    return out;
}

// Ends every line with CR LF, the last one too. Splitting with Righe and joining here gives back
// the same bytes only if the data ended with CR LF; otherwise two bytes are added.
inline std::string Unisci(const std::vector<std::string>& righe) {
    std::string s;
    for (const auto& r : righe) s += r + "\r\n";
    return s;
}

// --- The content of the text fixtures -----------------------------------------

inline const char* const kOrigineB = "C:\\Dati\\terreni, 2019.trn";
// The comma and the space sit inside the path, so a reader that splits a text line at every comma
// would cut this value in two.
inline const char* const kArchivioFixture = "C:\\Lavori\\Ponte, lotto 2.str";

// The undrained soil: Cu is set, while Phi and C are not assigned and keep the defaults of
// Terreno. Tests that need another value change their own copy, as StratigrafieVecchie does.
inline Terreno TerrenoA() {
    Terreno t;
    t.Codice = 1;
    t.Nome = "Argilla limosa";
    t.Comportamento = 1;
    t.Gamma = 0.0019f;
    t.GammaSat = 0.002f;
    t.Cu = 0.5f;
    t.EAuto = 1;
    t.E = 50;
    t.NuAuto = 1;
    t.Nu = 0.35f;
    t.Eed = 40;
    t.Retino = 3;
    t.Alfa = 0.45f;
    t.MetodoAdesione = 1;
    return t;
}

inline Terreno TerrenoB() {
    Terreno t;
    t.Codice = 2;
    t.Nome = "Sabbia e ghiaia";
    t.Comportamento = 2;
    t.Gamma = 0.0018f;
    t.GammaSat = 0.0021f;
    t.Phi = 32.5f;
    t.C = 0.01f;
    t.E = 300;
    t.Nu = 0.3f;
    t.Eed = 250;
    // The reserve fields get values that differ from each other, one of them negative, so a field
    // that is dropped, swapped or read without its sign shows up in a comparison.
    t.Riserva1 = 7;
    t.Riserva2 = -3;
    t.Riserva3 = 1.5f;
    t.Riserva5 = 0.125f;
    t.Riserva6 = 2.25f;
    t.Retino = 5;
    t.Dr = 60;
    t.AttritoNegativo = 1;
    return t;
}

// The counts are taken as given and not checked against the layers and soils stored elsewhere, so
// a caller that adds a layer must also raise "strati".
inline Stratigrafia Intestazione(Long id, const char* nome, Single falda, Long strati, Long terreni) {
    Stratigrafia s;
    s.Id = id;
    s.Nome = nome;
    s.QuotaFalda = falda;
    s.NumStrati = strati;
    s.NumTerreni = terreni;
    return s;
}

// The layer's soil code is passed apart from t.Codice, because the two may differ:
// StratigrafieVecchie builds a layer with code 1 around a soil whose own code is 2. The trailing
// underscore keeps the function from hiding the type Strato.
inline Strato Strato_(Long codice, const char* origine, Single spessore, const Terreno& t) {
    Strato s;
    s.CodiceTerreno = codice;
    s.Origine = origine;
    s.Spessore = spessore;
    s.Terreno = t;
    return s;
}

// The stratigraphies of "stra_v20.geo" and "archivio_v3.str".
inline void StratigrafieFixture() {
    Mod.NumStratigrafie = 2;
    // The highest id is 5 although the ids in use are 1 and 2, so a test can tell the stored
    // maximum from one worked out from the list.
    Mod.MaxIdStratigrafie = 5;
    Mod.Stratigrafie.ridimensiona(2);
    Mod.Stratigrafie[0] = Intestazione(1, "Sondaggio S1, via Roma", 250, 2, 2);
    Mod.Stratigrafie[1] = Intestazione(2, "S2", -1, 1, 1);
    // The matrices are addressed by stratigraphy id and then by position, both from 1, while
    // Stratigrafie is a list from 0. The first size therefore follows the highest id (5), not the
    // number of stratigraphies (2).
    Mod.Strati.ridimensiona(5, 2);
    Mod.TerreniArchivio.ridimensiona(5, 2);
    Mod.OrigineTerreniArchivio.ridimensiona(5, 2);
    Mod.Strati(1, 1) = Strato_(1, "prototipo.trn", 300, TerrenoA());
    // Soil B has an empty origin in its layers, but the archive matrix below names its source
    // file. The two origins are separate data and must not be brought into line.
    Mod.Strati(1, 2) = Strato_(2, "", 700, TerrenoB());
    Mod.Strati(2, 1) = Strato_(2, "", 1000, TerrenoB());
    Mod.TerreniArchivio(1, 1) = TerrenoA();
    Mod.TerreniArchivio(1, 2) = TerrenoB();
    Mod.TerreniArchivio(2, 1) = TerrenoB();
    Mod.OrigineTerreniArchivio(1, 1) = "prototipo.trn";
    Mod.OrigineTerreniArchivio(1, 2) = kOrigineB;
    Mod.OrigineTerreniArchivio(2, 1) = kOrigineB;
}

// Value of the pile resistance tables in the fixture: table t, row r, column c.
inline Single ValoreTabella(int t, int r, int c) { return static_cast<Single>(t + r / 10.0 + c / 100.0); }

// The settings of "stra_v20.geo".
inline void ImpostazioniFixture() {
    // Only the fields listed here are written and the others keep what they held, so a comparison
    // of all the settings needs ModelloVuoto first. The archive name and Normativa go into Mod,
    // the rest into Imp.
    Impostazioni& p = Imp;
    Mod.NomeArchivioStratigrafie = kArchivioFixture;
    p.IndiceUnitaLunghezza = 1;
    p.FormatoImmagine = 1;
    p.IndiceUnitaForza = 6;
    p.IndiceUnitaLunghezzaScambio = 0;
    p.IndiceUnitaForzaScambio = 2;
    p.TeoriaPortanza = 3;
    p.TeoriaRoccia = 2;
    p.OpzioneRiservata = 10;
    p.RiduzioneLunghezzaPlatea = 0.25f;
    p.RiduzioneBasePlatea = 0.2f;
    p.CoeffCa = 8;
    p.CoeffDelta = 7;
    p.FrazioneSpintaPassiva = 0.5f;
    p.Alfa1Hansen = 3;
    p.Alfa2Hansen = 4;
    p.FcStatico = 2.5f;
    p.FqStatico = 2.5f;
    p.FgStatico = 2.6f;
    p.M2TanFiStatico = 1.25f;
    p.M2CStatico = 1.25f;
    p.M2CuStatico = 1.4f;
    p.FSCaricoApplicatoWinkler = 3;
    p.CriterioProfonditaWinkler = 1;
    // This field holds 0.2 and its pile counterpart further down holds 20. Both belong to the
    // fixture as they are; making them alike would break the match.
    p.PercStatoTensionaleWinkler = 0.2f;
    // The third and sixth entries are -1, not 1, so a reader that turned every non-zero flag into
    // 1 would not match.
    p.FattoriAttivi = {1, 1, -1, 1, 1, -1};
    p.MetodoTensioni = 1;
    p.PrecisioneIntegrazione = 1;
    p.CriterioSpessoreDeformabile = 2;
    p.SpessoreDeformabileImposto = 500;
    p.PercSpessoreDeformabile = 20;
    p.MetodoCedimenti = 2;
    p.SovrapposizioneBulbi = 1;
    p.RiservatoCedimenti = 0;
    p.OpzioneAssialePali = 1;
    p.OpzioneAssialeMicropali = 1;
    p.MetodoPuntaPali = 5;
    p.TeoriaRocciaPali = 1;
    p.RiduzioneKishida = 1;
    p.RiduzioneVesic = 0;
    p.FcSismico = 3;
    p.FqSismico = 3;
    p.FgSismico = 3.1f;
    p.M2TanFiSismico = 1.25f;
    p.M2CSismico = 1.3f;
    p.M2CuSismico = 1.4f;
    p.MoltiplicatoreBaseWinkler = 5;
    p.FSPuntaWinklerPali = 3;
    p.FSLateraleWinklerPali = 2.5f;
    p.CriterioProfonditaWinklerPali = 1;
    p.PercStatoTensionaleWinklerPali = 20;
    p.ProfonditaImpostaWinklerPali = 2000;
    p.MetodoKoPali = 1;
    p.RiservatoPali1 = 1;
    p.CriterioSpessoreDeformabilePali = 1;
    p.PercSpessoreDeformabilePali = 20;
    p.SpessoreDeformabileImpostoPali = 2000;
    p.SovrapposizioneBulbiPali = 1;
    p.RiservatoPali2 = 2;
    p.RiservatoPali3 = -1;
    p.PercCaricoNettoCompensata = 10;
    p.ApproccioProgetto = 2;
    p.R1Portanza = 1;
    p.R2Portanza = 1.8f;
    p.R3Portanza = 2.3f;
    p.R1Scorrimento = 1;
    p.R2Scorrimento = 1.1f;
    p.R3Scorrimento = 1.1f;
    p.KhUtente = 0.05f;
    p.FiPianoFondazione = 28;
    p.RiservatoInerziali = 1;
    // The leading 0 only fills index 0; the values start at index 1, so [0][6] and [1][6] are both
    // 5. FattoriM1M2 below is laid out the same way.
    p.SicurezzaPaliTA[0] = {0, 2.5f, 2.5f, 2.5f, 2.5f, 2.4f, 5};
    p.SicurezzaPaliTA[1] = {0, 3, 3, 3, 3, 2.9f, 5};
    // Indices start at 1; tables 1 and 2 have six columns, tables 3 and 4 only four. Each cell
    // gets its own value, for example 3.64 for table 3, row 6, column 4, so swapped rows or
    // columns are noticed.
    for (int t = 1; t <= 4; ++t)
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= (t <= 2 ? 6 : 4); ++c) p.CoeffResistenzaPali[t][r][c] = ValoreTabella(t, r, c);
    p.R3PortanzaBisN2 = 1;
    p.R1PortanzaN2 = 1;
    p.R2PortanzaN2 = 1.4f;
    p.R3PortanzaN2 = 1;
    p.R1ScorrimentoN2 = 1;
    p.R2ScorrimentoN2 = 1.1f;
    p.R3ScorrimentoN2 = 1;
    Mod.Normativa = 6;
    p.RiservatoNormativa = 0;
    p.MaterialeEsistente = 0;
    p.ClasseDuttilita = 1;
    p.FattoreQx = 1.5f;
    p.FattoreQy = 1.5f;
    p.FattoreQz = 1;
    p.GammaRD = 1.1f;
    p.ZonaSismica = 2;
    p.FattoreCorrelazioneAssiale = 1.7f;
    p.KhDaModello = 1;
    p.KWinklerMax = 10;
    p.RiservatoK = 0;
    p.FattoriM1M2 = {0, 1.05f, 1.25f, 1.1f, 1.3f, 1, 1.4f};
    p.MetodoKs = 0;
    p.CoeffAKsTrivellati = 1;
    p.CoeffAKsInfissi = 1.2f;
    p.KhModello = 0.12f;
    p.CoeffResistenzaLaterale = 1.35f;
    p.R3PortanzaBis = 1.75f;
    p.CoeffCuBroms = 9;
    p.CoeffPassivaBroms = 3;
    p.ControlloPlastico = 1;
    p.IpotesiPaloCorto = 1;
    p.IpotesiPaloIntermedio = 0;
    p.IpotesiPaloLungo = 1;
    p.VincoliRigidiPiede = 0;
    p.CoesioneDrenataPassiva = 1;
    p.MetodoRotazioneRigida = 0;
    p.EscludiEccentricita = 0;
    p.MomentoUltimoFlessione = 1;
    p.GerarchiaIpotesi = 0;
    p.FattoreCorrelazioneTrasversale = 1.6f;
}

// An empty store and zero settings, as before any load.
inline void ModelloVuoto() {
    Mod = Modello{};
    Imp = Impostazioni{};
    InizializzaDati();
    // Set after InizializzaDati, so that both counts are 0 whatever that call leaves in them.
    Mod.NumStratigrafie = 0;
    Mod.MaxIdStratigrafie = 0;
    // These two live outside Mod, so the reset above does not reach them; without these lines the
    // data of an earlier test would carry over.
    OrigineTerreniDatabase = Vettore<Testo40>{};
    ColoreTerreniArchivio = Matrice<Long>{};
}

// --- Old random-access records -------------------------------------------------

// Writes items as the old files stored them: each item at the start of its
// own record, the rest of the record filled with a byte that no reader may
// take for data.
class ScrittoreRecord {
public:
    explicit ScrittoreRecord(std::size_t lunghezza = 252) : lunghezza_(lunghezza) {}

    // The cast to unsigned keeps the two's complement bits, so -1 is stored as FF FF FF FF and 9
    // as 09 00 00 00.
    void Long32(std::int32_t v) { Record(Byte4(static_cast<std::uint32_t>(v))); }
    void Reale(float v) { Record(Byte4(std::bit_cast<std::uint32_t>(v))); }
    // Pads with spaces up to n bytes and cuts longer text. The 13 characters of "prototipo.trn" in
    // a field of 40 are followed by 27 spaces.
    void Fisso(const std::string& cp1252, std::size_t n) {
        std::string t = cp1252;
        t.resize(n, ' ');
        Record(t);
    }
    // The text follows a two-byte length, low byte first: "S2" gives 02 00 53 32, and a text of
    // 300 bytes starts with 2C 01. The length must fit in 16 bits.
    void Variabile(const std::string& cp1252) {
        std::string t;
        t += static_cast<char>(cp1252.size() & 0xFF);
        t += static_cast<char>((cp1252.size() >> 8) & 0xFF);
        Record(t + cp1252);
    }
    template <std::size_t N>
    void Forma(const std::array<std::uint8_t, N>& b) {
        Record(std::string(reinterpret_cast<const char*>(b.data()), N));
    }
    // Adds n records made of fill bytes alone.
    void Vuoti(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) Record("");
    }
    // The last record without its unused tail.
    void TagliaCoda(std::size_t usati) { dati.resize(dati.size() - lunghezza_ + usati); }

    std::string dati;

private:
    static std::string Byte4(std::uint32_t v) {
        std::string s(4, '\0');
        // Shifting puts the low byte first whatever the byte order of the host.
        for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    }
    void Record(const std::string& item) {
        dati += item;
        // The item must not be longer than the record, because the unsigned difference is the
        // number of fill bytes.
        dati.append(lunghezza_ - item.size(), '\xCD');
    }
    std::size_t lunghezza_;
};

// An old stratigraphy as the random-access forms store it.
struct StratigrafiaVecchia {
    // NumStrati and NumTerreni in the header must equal the sizes of the two vectors: the writer
    // stores them as they are and puts no other count in front of the layers or soils.
    Stratigrafia intestazione;
    std::vector<Strato> strati;
    std::vector<std::pair<Terreno, std::string>> terreni;  // soil, source name
};

// Writes the count and the highest id, then for each stratigraphy its header, its layers and its
// soils, each soil followed by a record with its source name. The list of StratigrafieVecchie
// takes 2 + 7 + 4 = 13 records. maxId is not derived from the list, so a test may pass one above
// the ids present.
inline void ScriviStratigrafieVecchie(ScrittoreRecord& w, std::int32_t maxId,
                                      const std::vector<StratigrafiaVecchia>& elenco) {
    w.Long32(static_cast<std::int32_t>(elenco.size()));
    w.Long32(maxId);
    for (const auto& s : elenco) {
        w.Forma(FormaMemorizzata(s.intestazione));
        for (const auto& st : s.strati) w.Forma(FormaMemorizzata(st));
        for (const auto& [t, origine] : s.terreni) {
            w.Forma(FormaMemorizzata(t));
            w.Fisso(origine, 40);
        }
    }
}

// Two old stratigraphies with the stored ids 4 and 9 and an undrained soil
// stored with a friction angle of 30.
inline std::vector<StratigrafiaVecchia> StratigrafieVecchie() {
    Terreno a = TerrenoA();
    // Changes the local copy only; that copy goes into both the layer and the soil list below, so
    // the two agree.
    a.Phi = 30;
    StratigrafiaVecchia s4{Intestazione(4, "Pozzo P4", 120.5f, 2, 2), {}, {}};
    s4.strati = {Strato_(1, "prototipo.trn", 300, a), Strato_(2, "", 700, TerrenoB())};
    s4.terreni = {{a, "prototipo.trn"}, {TerrenoB(), kOrigineB}};
    StratigrafiaVecchia s9{Intestazione(9, "Pozzo P9", -1, 1, 1), {}, {}};
    // The layer refers to code 1, yet the soil inside it keeps code 2. The soil list gets the copy
    // renumbered to 1 below, which is the one that matches the layer's reference.
    s9.strati = {Strato_(1, "", 1000, TerrenoB())};
    Terreno b1 = TerrenoB();
    b1.Codice = 1;
    s9.terreni = {{b1, kOrigineB}};
    return {s4, s9};
}

// --- Model snapshot ------------------------------------------------------------

// What a failed read must leave as it was.
struct Istantanea {
    // Copies the global state at the moment of construction. Take one before the read and another
    // after it, then compare the two.
    Istantanea()
        : stratigrafie(Mod.Stratigrafie),
          strati(Mod.Strati),
          terreni(Mod.TerreniArchivio),
          origini(Mod.OrigineTerreniArchivio),
          database(Mod.TerreniDatabase),
          conteggi{Mod.NumStratigrafie, Mod.MaxIdStratigrafie, Mod.UltimoIdStratigrafia, Mod.NumTerreniDatabase,
                   Mod.Normativa},
          nomi{Mod.NomeArchivioStratigrafie, Mod.NomeDatabaseTerreni, Mod.TitoloDatabaseTerreni},
          combinazioni(Mod.FlagCombPortanza),
          reali{Imp.KhUtente, Imp.KhModello, Imp.PercStatoTensionaleWinkler, Imp.PercCaricoNettoCompensata,
                Imp.RiduzioneBasePlatea, Imp.CoeffCuBroms, Imp.GammaRD, Imp.CoeffResistenzaPali[1][1][1],
                Imp.CoeffResistenzaPali[3][6][4], Imp.SicurezzaPaliTA[1][6], Imp.FattoriM1M2[6]},
          interi{Imp.TeoriaPortanza, Imp.FormatoImmagine, Imp.FiPianoFondazione, Imp.FattoriAttivi[5],
                 Imp.KhDaModello, Imp.ControlloPlastico},
          origineDatabase(OrigineTerreniDatabase),
          coloriArchivio(ColoreTerreniArchivio) {}

    // Compares member by member, floats exactly, so even a rounding change counts as a difference.
    bool operator==(const Istantanea&) const = default;

    Vettore<Stratigrafia> stratigrafie;
    Matrice<Strato> strati;
    Matrice<Terreno> terreni;
    Matrice<Testo40> origini;
    Vettore<Terreno> database;
    std::vector<long long> conteggi;
    std::vector<std::string> nomi;
    std::array<Integer, 16> combinazioni;
    // A sample of the settings, not all of them: a change to a field missing from this list or
    // from "interi" goes unnoticed until it is added in the constructor.
    std::vector<Single> reali;
    std::vector<long long> interi;
    Vettore<Testo40> origineDatabase;
    Matrice<Long> coloriArchivio;
};

// Installs a message recorder for the life of the object.
class MessaggiRegistrati {
public:
    // Registers the address of the member, so the object must stay in place while messages may
    // arrive.
    MessaggiRegistrati() { ImpostaMessaggi(&registro); }
    // Leaves no recorder installed instead of bringing back an earlier one, so keep only one of
    // these objects alive at a time.
    ~MessaggiRegistrati() { ImpostaMessaggi(nullptr); }
    RegistroMessaggi registro;
};

}  // namespace vantora::test
