// An archive opens the same whatever job was open before: every setting an
// archive does not carry (an old binary archive has no code of practice, no
// combination slots, no parameter block; an older text archive lacks the
// settings of later versions) takes the value a fresh start gives, so the
// archive reads, and saves, as it does in a new process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/binary_archive.h"
#include "archive/text_archive.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/registry.h"
#include "core/results.h"
#include "core/settings.h"
#include "core/store.h"
#include "piles/capacity/pile_archive.h"
#include "piles/sections/pile_sections.h"
#include "piles/winkler/curves.h"
#include "tests/archive/text_archive_support.h"
#include "tests/support/lavoro_esempio.h"
#include "tests/support/temp_dir.h"

namespace vantora {
namespace {

// The program as a stand-alone start leaves it, before any archive.
void AvvioFresco() {
    Mod = Modello{};
    Ris = Risultati{};
    Imp = Impostazioni{};
    SvuotaArchivioPali();
    EliminaCurveTrasferimento();
    SezioniPali = {};
    InizializzaDati();
    LeggiImpostazioni();
    Imp.OpzioneRiservata = 10;
    Mod.CartellaDisegni.clear();
}

struct Aperto {
    std::string archivio;  // saved again
    Integer normativa = 0;
    Integer approccio = 0;
    std::array<Integer, 16> slotP{}, slotC{};
    std::vector<std::string> messaggi;
};

Aperto Apri(const std::string& percorso, RegistroMessaggi& registro) {
    registro.messaggi.clear();
    EsitoArchivio esito;
    LeggiArchivioBin(percorso, esito);
    EXPECT_TRUE(esito.ModelloPreso()) << esito.messaggio;
    Aperto a;
    EXPECT_TRUE(ComponiArchivio(a.archivio).ok);
    a.normativa = Mod.Normativa;
    a.approccio = Imp.ApproccioProgetto;
    a.slotP = Mod.FlagCombPortanza;
    a.slotC = Mod.FlagCombCedimenti;
    for (const Messaggio& m : registro.messaggi) a.messaggi.push_back(m.testo);
    return a;
}

TEST(ArchivioDopoUnAltro, OpensAndSavesAsInAFreshStart) {
    RegistroMessaggi registro;
    ImpostaMessaggi(&registro);
    test::CartellaTemporanea cartella;

    // The example job (NTC 2018, its own slots) saved as an archive.
    ASSERT_EQ(pianta::test::CaricaEsempio(), "");
    ASSERT_EQ(Mod.Normativa, 6);
    Mod.CartellaDisegni.clear();
    std::string esempio;
    ASSERT_TRUE(ComponiArchivio(esempio).ok);
    const std::string percorsoEsempio = cartella.scrivi("esempio.vtr", esempio).string();

    for (const char* nome : {"binary/v5_s3.vtr", "v9_risultati.vtr"}) {
        SCOPED_TRACE(nome);
        const std::string percorso = test::PercorsoDatiArchivio(nome);
        AvvioFresco();
        const Aperto fresco = Apri(percorso, registro);

        AvvioFresco();
        const Aperto primo = Apri(percorsoEsempio, registro);
        ASSERT_EQ(primo.normativa, 6);
        ASSERT_NE(primo.slotP, fresco.slotP);
        const Aperto dopo = Apri(percorso, registro);

        EXPECT_EQ(dopo.normativa, fresco.normativa);
        EXPECT_EQ(dopo.approccio, fresco.approccio);
        EXPECT_EQ(dopo.slotP, fresco.slotP);
        EXPECT_EQ(dopo.slotC, fresco.slotC);
        EXPECT_EQ(dopo.messaggi, fresco.messaggi) << "no notice of the previous job's code of practice";
        EXPECT_TRUE(dopo.archivio == fresco.archivio) << "saved to other bytes after the example";
    }
    // The old binary archive carries no code of practice: 0, as at a fresh
    // start, and no DM 2018 notice.
    AvvioFresco();
    const Aperto v5 = Apri(test::PercorsoDatiArchivio("binary/v5_s3.vtr"), registro);
    EXPECT_EQ(v5.normativa, 0);
    for (const std::string& m : v5.messaggi) EXPECT_EQ(m.find("DM 2018"), std::string::npos) << m;
    ImpostaMessaggi(nullptr);
}

}  // namespace
}  // namespace vantora
