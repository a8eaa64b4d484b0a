#include "piles/sections/pile_sections.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/model.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "core/settings.h"
#include "tests/support/temp_dir.h"

using namespace vantora;
using vantora::test::CartellaTemporanea;

namespace {

std::string Fixture(const std::string& nome) {
    const char* dati = std::getenv("VANTORA_TEST_DATA");
    EXPECT_NE(dati, nullptr);
    std::ifstream f(std::filesystem::path(dati ? dati : ".") / "piles" / "pln" / nome, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    EXPECT_FALSE(s.str().empty()) << nome;
    return s.str();
}

bool Contiene(const std::string& testo, const std::string& parte) { return testo.find(parte) != std::string::npos; }

Elemento ElementoPalo(const char* tipo, Long numero, const char* nome, Single d, Single l) {
    Elemento e;
    e.Tipo = tipo;
    e.Numero = numero;
    e.Nome = nome;
    e.DiametroPalo = d;
    e.LunghezzaPalo = l;
    return e;
}

// A beam and three pile elements (numbers 21, 22, 23 of the structural
// model); the drawings folder of the job is "<tmp>/Lavoro_data/disegni/".
class SezioniPaliTest : public ::testing::Test {
protected:
    void SetUp() override {
        Mod = Modello{};
        Imp = Impostazioni{};
        Serv() = Servizi{};
        SezioniPali = Vettore<SezionePalo>{};
        ImpostaMessaggi(&registro);
        Mod.NumElementi = 4;
        Mod.Elementi.ridimensiona(4);
        Mod.Elementi[1] = ElementoPalo("TRV", 1, "Trave 1", 0, 0);
        Mod.Elementi[2] = ElementoPalo("PAL", 21, "Palo 21", 60, 1200);
        Mod.Elementi[3] = ElementoPalo("PLP 7", 22, "Plinto 22", 50, 1000);
        Mod.Elementi[4] = ElementoPalo("PAL", 23, "Palo 23", 40, 900);
        Mod.ElencoElementiPali = {0, 2, 3, 4};
        Mod.NumeroElementiPali = 3;
        disegni = t.percorso() / "Lavoro_data" / "disegni";
        Mod.CartellaDisegni = disegni.string() + "/";
    }
    void TearDown() override { ImpostaMessaggi(nullptr); }

    void Copia(const std::string& fixture, const std::string& nome) const {
        t.scrivi("Lavoro_data/disegni/" + nome, Fixture(fixture));
    }

    // Row k as built from its element alone.
    SezionePalo DallElemento(Long k) const {
        const Elemento& e = Mod.Elementi[Mod.ElencoElementiPali[static_cast<std::size_t>(k)]];
        SezionePalo s = SezionePaloDefault();
        s.Nome = e.Nome.str();
        s.NumeroElemento = e.Numero;
        s.Diametro = e.DiametroPalo;
        s.Lunghezza = e.LunghezzaPalo;
        return s;
    }

    CartellaTemporanea t;
    std::filesystem::path disegni;
    RegistroMessaggi registro;
};

TEST(SezionePaloDefault, Valori) {
    const SezionePalo s = SezionePaloDefault();
    EXPECT_EQ(s.Nome.rifilato(), "");
    EXPECT_EQ(s.Lunghezza, 1000.0f);
    EXPECT_EQ(s.Diametro, 60.0f);
    EXPECT_EQ(s.Copriferro, 3.5f);
    EXPECT_EQ(s.DiametroBarre, 1.6f);
    EXPECT_EQ(s.DiametroStaffe, 0.8f);
    EXPECT_EQ(s.Stato, kSezioneNonAssegnata);
    EXPECT_EQ(s.NumeroBarre, 8);
    EXPECT_EQ(s.Calcestruzzo, 3);
    EXPECT_EQ(s.Acciaio, 4);
    EXPECT_EQ(s.NumeroElemento, -1);
    EXPECT_EQ(s.Esistente, 0);
    EXPECT_EQ(s.FCCalcestruzzo, 1.35f);
    EXPECT_EQ(s.FCAcciaio, 1.35f);
    EXPECT_EQ(s.MomentoManuale, 0.0f);
    EXPECT_EQ(TestoStatoSezione(0), "Non Assegnato");
    EXPECT_EQ(TestoStatoSezione(1), "Assegnato");
    EXPECT_EQ(TestoStatoSezione(2), "Da Progettazione Strutturale");
    EXPECT_EQ(TestoStatoSezione(3), "");
}

// No drawings folder (the usual case of a job without drawings): every row is
// the default section with its element's name, number, D and L; row 0 stays
// all zero.
TEST_F(SezioniPaliTest, SenzaCartellaDisegni) {
    const Esito e = InizializzaSezioniPali();
    ASSERT_TRUE(e) << e.messaggio;
    ASSERT_EQ(SezioniPali.limite(), 3);
    EXPECT_EQ(SezioniPali[0], SezionePalo{});
    EXPECT_EQ(SezioniPali[0].NumeroElemento, 0);
    for (Long k = 1; k <= 3; ++k) EXPECT_EQ(SezioniPali[k], DallElemento(k)) << k;
    EXPECT_EQ(SezioniPali[1].Nome.rifilato(), "Palo 21");
    EXPECT_EQ(SezioniPali[2].NumeroElemento, 22);
    EXPECT_EQ(SezioniPali[3].Diametro, 40.0f);
    EXPECT_TRUE(registro.messaggi.empty());

    // An empty drawings folder: the same.
    std::filesystem::create_directories(disegni);
    ASSERT_TRUE(InizializzaSezioniPali());
    for (Long k = 1; k <= 3; ++k) EXPECT_EQ(SezioniPali[k], DallElemento(k)) << k;
}

// Confirmed sections are neither rebuilt nor re-sized.
TEST_F(SezioniPaliTest, ArmatureDefiniteConservate) {
    Copia("pali_v1.pln", "pali_v1.pln");
    SezioniPali.ridimensiona(1);
    SezioniPali[1] = SezionePaloDefault();
    SezioniPali[1].Stato = kSezioneAssegnata;
    const Vettore<SezionePalo> prima = SezioniPali;
    Mod.ArmatureDefinite = 1;
    ASSERT_TRUE(InizializzaSezioniPali());
    EXPECT_EQ(SezioniPali, prima);

    Mod.ArmatureDefinite = 0;
    ASSERT_TRUE(InizializzaSezioniPali());
    EXPECT_EQ(SezioniPali.limite(), 3);
}

// Elements listed by a pile file take the whole section from it (name, D
// and L included, state 2), keep their element number and get no manual
// moment; the others keep the section built from the element. The folder is
// given in Windows form, without its final separator and in another case
// than on disk.
TEST_F(SezioniPaliTest, SezioniDaiFileDeiDisegni) {
    std::filesystem::remove_all(disegni);
    disegni = t.percorso() / "Lavoro_data" / "Disegni";
    t.scrivi("Lavoro_data/Disegni/pali_v1.pln", Fixture("pali_v1.pln"));  // 21 and 23
    t.scrivi("Lavoro_data/Disegni/pali_v6.pln", Fixture("pali_v6.pln"));  // 22
    std::string cartella = t.str() + "/Lavoro_data/disegni";
    for (char& c : cartella)
        if (c == '/') c = '\\';
    Mod.CartellaDisegni = cartella;

    ASSERT_TRUE(InizializzaSezioniPali());
    EXPECT_EQ(Mod.CartellaDisegni, cartella + "\\");
    ASSERT_EQ(SezioniPali.limite(), 3);
    struct Atteso {
        Long k;
        const char* nome;
        Long numero;
        Single d, l;
        Integer calcestruzzo;
    };
    const Atteso attesi[] = {
        {1, "Palo tipo A", 21, 80, 1500, 5}, {2, "Pali città", 22, 50, 1000, 4}, {3, "Palo tipo A", 23, 80, 1500, 5}};
    for (const auto& a : attesi) {
        const SezionePalo& s = SezioniPali[a.k];
        EXPECT_EQ(s.Nome.rifilato(), a.nome) << a.k;
        EXPECT_EQ(s.NumeroElemento, a.numero) << a.k;
        EXPECT_EQ(s.Stato, kSezioneDaProgettazione) << a.k;
        EXPECT_EQ(s.Diametro, a.d) << a.k;
        EXPECT_EQ(s.Lunghezza, a.l) << a.k;
        EXPECT_EQ(s.Calcestruzzo, a.calcestruzzo) << a.k;
        EXPECT_EQ(s.MomentoManuale, 0.0f) << a.k;
    }
    EXPECT_TRUE(registro.messaggi.empty());
}

// Two files list element 21: the first in byte order of the names wins
// ("Z.pln" before "a.pln"), whatever the file system's own order.
TEST_F(SezioniPaliTest, IlPrimoFileDellElencoVince) {
    std::string v10 = Fixture("pali_v10.pln");
    const std::string elenco = "3,\"Palo 3\"";
    ASSERT_NE(v10.find(elenco), std::string::npos);
    v10.replace(v10.find(elenco), elenco.size(), "21,\"Palo 3\"");
    t.scrivi("Lavoro_data/disegni/a.pln", v10);  // D 100
    Copia("pali_v1.pln", "Z.pln");               // D 80

    ASSERT_TRUE(InizializzaSezioniPali());
    EXPECT_EQ(SezioniPali[1].Diametro, 80.0f);
    EXPECT_EQ(SezioniPali[1].Nome.rifilato(), "Palo tipo A");
    EXPECT_EQ(SezioniPali[2], DallElemento(2));
    EXPECT_EQ(SezioniPali[3].Diametro, 80.0f);
}

// A file of a newer version, listed first, is refused once for every pile
// element; the elements still find their sections in the files after it.
TEST_F(SezioniPaliTest, VersioneRecenteSegnalataPerOgniElemento) {
    Copia("versione_11.pln", "0_nuovo.pln");
    Copia("pali_v1.pln", "pali_v1.pln");
    ASSERT_TRUE(InizializzaSezioniPali());
    ASSERT_EQ(registro.messaggi.size(), 3u);
    for (const auto& m : registro.messaggi) EXPECT_TRUE(Contiene(m.testo, "Lettura impossibile!")) << m.testo;
    EXPECT_EQ(SezioniPali[1].Stato, kSezioneDaProgettazione);
    EXPECT_EQ(SezioniPali[2], DallElemento(2));
    EXPECT_EQ(SezioniPali[3].Stato, kSezioneDaProgettazione);
}

// A file that lists the element but cannot be read (it ends early, or names a
// concrete class outside the table) leaves the element the section built from
// the element, not the bare default section nor a later file's section; the
// message names the file, the line and the element.
TEST_F(SezioniPaliTest, FileDifettosoLasciaLaSezioneDellElemento) {
    struct Caso {
        const char* fixture;
        const char* riga;
    };
    const Caso casi[] = {{"troncato_dopo_elenco.pln", ", riga 20:"}, {"calcestruzzo_fuori_tabella.pln", ", riga 42:"}};
    for (const auto& c : casi) {
        std::filesystem::remove_all(disegni);
        registro.messaggi.clear();
        Copia(c.fixture, "a.pln");      // lists 21
        Copia("pali_v1.pln", "b.pln");  // lists 21 and 23
        ASSERT_TRUE(InizializzaSezioniPali()) << c.fixture;
        EXPECT_EQ(SezioniPali[1], DallElemento(1)) << c.fixture;
        EXPECT_EQ(SezioniPali[1].Nome.rifilato(), "Palo 21") << c.fixture;
        EXPECT_EQ(SezioniPali[1].Diametro, 60.0f) << c.fixture;
        EXPECT_EQ(SezioniPali[1].Lunghezza, 1200.0f) << c.fixture;
        EXPECT_EQ(SezioniPali[3].Nome.rifilato(), "Palo tipo A") << c.fixture;
        ASSERT_EQ(registro.messaggi.size(), 1u) << c.fixture;
        const std::string& m = registro.messaggi[0].testo;
        EXPECT_TRUE(Contiene(m, Mod.CartellaDisegni + "a.pln")) << m;
        EXPECT_TRUE(Contiene(m, c.riga)) << m;
        EXPECT_TRUE(Contiene(m, "elemento 21")) << m;
    }
}

// A drawings folder that cannot be listed stops the construction with a
// failure naming the folder; the rows built from the elements stay.
TEST_F(SezioniPaliTest, CartellaIlleggibile) {
    std::filesystem::create_directories(disegni.parent_path());
    std::filesystem::create_directory_symlink(disegni, disegni);
    const Esito e = InizializzaSezioniPali();
    EXPECT_FALSE(e);
    EXPECT_TRUE(Contiene(e.messaggio, Mod.CartellaDisegni)) << e.messaggio;
    ASSERT_EQ(SezioniPali.limite(), 3);
    for (Long k = 1; k <= 3; ++k) EXPECT_EQ(SezioniPali[k], DallElemento(k)) << k;
}

// Materials outside their tables (from a file or an archive) are refused,
// naming the origin and the element.
TEST(VerificaMaterialiSezione, ClassiFuoriTabella) {
    struct Caso {
        Integer calcestruzzo, acciaio;
        const char* difetto;  // nullptr: accepted
    };
    const Caso casi[] = {
        {0, 0, nullptr},
        {10, 4, nullptr},
        {11, 4, "classe del calcestruzzo 11 fuori dalla tabella (0..10)"},
        {-1, 4, "classe del calcestruzzo -1 fuori dalla tabella (0..10)"},
        {3, 5, "classe dell'acciaio 5 fuori dalla tabella (0..4)"},
        {3, -1, "classe dell'acciaio -1 fuori dalla tabella (0..4)"},
    };
    for (const auto& c : casi) {
        SezionePalo s = SezionePaloDefault();
        s.Nome = "Palo 21";
        s.NumeroElemento = 21;
        s.Calcestruzzo = c.calcestruzzo;
        s.Acciaio = c.acciaio;
        const Esito e = VerificaMaterialiSezione(s, "C:\\Lavori\\Ponte.vtr");
        EXPECT_EQ(static_cast<bool>(e), c.difetto == nullptr) << c.calcestruzzo << " " << c.acciaio;
        if (c.difetto != nullptr) {
            EXPECT_EQ(
                e.messaggio,
                std::string("C:\\Lavori\\Ponte.vtr: sezione del palo dell'elemento 21 \"Palo 21\": ") + c.difetto);
        }
    }
}

}  // namespace
