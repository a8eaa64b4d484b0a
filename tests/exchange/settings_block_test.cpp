/*
 * Exercises the settings block in both of its forms: the text block, written by ScriviDatiGenerali
 * and read by LeggiDatiGenerali, and the older binary runs, read by LeggiDatiGeneraliBin and
 * LeggiParametriBin. Values pass through the shared globals Imp and Mod: a test fills them through
 * the fixture helpers or a reader, then checks the fields, the text written back, or the list of
 * reading warnings. The globals outlive a test, so a case empties the model first, and clears the
 * warnings where it examines them, before it loads its own data. Most tests are tables of cases
 * whose single altered line or value is compared with the reference file stra_v20.geo or with
 * settings put in place beforehand.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/combinations.h"
#include "core/model.h"
#include "core/platform/binary_reader.h"
#include "core/platform/item_reader.h"
#include "core/platform/line_writer.h"
#include "core/setting_factors.h"
#include "core/settings.h"
#include "exchange/settings_block.h"
#include "tests/exchange/stra_test_support.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// Line index of block line n in the fixture (line 0 is the version line).
constexpr std::size_t kRigaBlocco = 0;

// The version line is written first so that, once the result is split into lines, element n is
// block line n, exactly as in the fixture file. Tests can therefore index the written text and the
// reference with the same number.
std::string BloccoScritto(DestinazioneBlocco destinazione = DestinazioneBlocco::Archivio) {
    FileTesto f;
    f.Riga("VERSIONE 20");
    ScriviDatiGenerali(f, destinazione);
    return f.Contenuto();
}

// The version that steers the reading is the argument v, not the number in the text: the first
// line is consumed and dropped. A caller must pass a v that matches the lines present, or later
// lines are taken for the wrong settings.
void LeggiBlocco(const std::string& testo, Integer v) {
    LettoreItem r(testo, "stra.geo");
    (void)r.LeggiTesto();  // the version line
    LeggiDatiGenerali(r, v);
}

// The fixture with block line n replaced.
std::string ConRiga(std::size_t n, const std::string& testo) {
    // Because element 0 is the version line, n = 1 is the first line of the block. An n beyond the
    // end makes at() throw, so a mistyped line number cannot pass unnoticed.
    auto righe = Righe(LeggiDati("stra_v20.geo"));
    righe.at(kRigaBlocco + n) = testo;
    return Unisci(righe);
}

// Lines are compared one at a time so that a failure names the line. The comparison of the whole
// text at the end covers what the split into lines might not show. ASSERT_EQ on the line counts
// leaves only this helper; the calling test carries on.
void ConfrontaRighe(const std::string& ottenuto, const std::string& atteso) {
    const auto a = Righe(ottenuto);
    const auto b = Righe(atteso);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "line " << i + 1;
    EXPECT_EQ(ottenuto, atteso);
}

class DatiGenerali : public ::testing::Test {
protected:
    // The two inertial fields are zeroed on top of ModelloVuoto because one test here fills them
    // with leftovers of a calculation, and the globals would otherwise carry those into whichever
    // test runs next.
    void SetUp() override {
        ModelloVuoto();
        Imp.KhEffettiInerziali = 0;
        Imp.FiEffettiInerziali = 0;
    }
};

}  // namespace

TEST_F(DatiGenerali, WritesTheReferenceFileByteForByte) {
    // The two fixture calls put into memory the job that stra_v20.geo stands for; the writer must
    // then reproduce that file with the same spacing and decimals, not merely the same values.
    ImpostazioniFixture();
    StratigrafieFixture();
    ConfrontaRighe(BloccoScritto(), LeggiDati("stra_v20.geo"));
}

TEST_F(DatiGenerali, ReadsEveryLineIntoItsSetting) {
    // Nothing but the model emptied by SetUp precedes this reading, so the fixture helpers do not
    // supply the expected values; they have to come from the file.
    LeggiBlocco(LeggiDati("stra_v20.geo"), 20);
    const Impostazioni& p = Imp;
    struct Caso {
        const char* nome;
        // Both sides are widened to double, which is exact for a Single. This is why fractions are
        // expected as 0.2f and not 0.2: the two differ once widened, and EXPECT_EQ allows no
        // tolerance. Values such as 3 or 500 are exact either way.
        double ottenuto;
        double atteso;
    } casi[] = {
        {"line 2 IndiceUnitaLunghezza", double(p.IndiceUnitaLunghezza), 1},
        {"line 4 IndiceUnitaForza", double(p.IndiceUnitaForza), 6},
        {"line 6 IndiceUnitaForzaScambio", double(p.IndiceUnitaForzaScambio), 2},
        {"line 7 TeoriaRoccia", double(p.TeoriaRoccia), 2},
        {"line 7 OpzioneRiservata", double(p.OpzioneRiservata), 10},
        {"line 8 RiduzioneLunghezzaPlatea", p.RiduzioneLunghezzaPlatea, 0.25f},
        {"line 8 RiduzioneBasePlatea", p.RiduzioneBasePlatea, 0.2f},
        {"line 11 FgStatico", p.FgStatico, 2.6f},
        {"line 13 FSCaricoApplicatoWinkler", p.FSCaricoApplicatoWinkler, 3},
        {"line 13 CriterioProfonditaWinkler", double(p.CriterioProfonditaWinkler), 1},
        // Line 13 carries the stress-state fraction, line 41 the percentage of
        // the compensated net load.
        {"line 13 PercStatoTensionaleWinkler", p.PercStatoTensionaleWinkler, 0.2f},
        {"line 41 PercCaricoNettoCompensata", p.PercCaricoNettoCompensata, 10},
        {"line 16 FattoriAttivi(2)", double(p.FattoriAttivi[2]), -1},
        {"line 19 FattoriAttivi(5)", double(p.FattoriAttivi[5]), -1},
        {"line 22 SpessoreDeformabileImposto", p.SpessoreDeformabileImposto, 500},
        {"line 24 MetodoPuntaPali", double(p.MetodoPuntaPali), 5},
        {"line 25 FgSismico", p.FgSismico, 3.1f},
        {"line 26 M2CSismico", p.M2CSismico, 1.3f},
        {"line 29 FSLateraleWinklerPali", p.FSLateraleWinklerPali, 2.5f},
        {"line 40 RiservatoPali3", double(p.RiservatoPali3), -1},
        {"line 42 ApproccioProgetto", double(p.ApproccioProgetto), 2},
        {"line 43 R3Portanza", p.R3Portanza, 2.3f},
        {"line 45 KhUtente", p.KhUtente, 0.05f},
        {"line 46 FiPianoFondazione", double(p.FiPianoFondazione), 28},
        {"line 50 SicurezzaPaliTA static 5", p.SicurezzaPaliTA[0][5], 2.4f},
        {"line 52 SicurezzaPaliTA seismic 5", p.SicurezzaPaliTA[1][5], 2.9f},
        {"line 77 R2PortanzaN2", p.R2PortanzaN2, 1.4f},
        {"line 78 R2ScorrimentoN2", p.R2ScorrimentoN2, 1.1f},
        {"line 91 Normativa", double(Mod.Normativa), 6},
        {"line 96 GammaRD", p.GammaRD, 1.1f},
        {"line 97 ZonaSismica", double(p.ZonaSismica), 2},
        {"line 98 FattoreCorrelazioneAssiale", p.FattoreCorrelazioneAssiale, 1.7f},
        {"line 99 KWinklerMax", p.KWinklerMax, 10},
        {"line 100 FattoriM1M2(1)", p.FattoriM1M2[1], 1.05f},
        {"line 100 FattoriM1M2(4)", p.FattoriM1M2[4], 1.3f},
        {"line 103 CoeffAKsInfissi", p.CoeffAKsInfissi, 1.2f},
        {"line 104 KhModello", p.KhModello, 0.12f},
        {"line 105 CoeffResistenzaLaterale", p.CoeffResistenzaLaterale, 1.35f},
        {"line 105 R3PortanzaBis", p.R3PortanzaBis, 1.75f},
        {"line 106 CoeffCuBroms", p.CoeffCuBroms, 9},
        {"line 107 IpotesiPaloIntermedio", double(p.IpotesiPaloIntermedio), 0},
        {"line 108 CoesioneDrenataPassiva", double(p.CoesioneDrenataPassiva), 1},
        {"line 108 MomentoUltimoFlessione", double(p.MomentoUltimoFlessione), 1},
        {"line 109 FattoreCorrelazioneTrasversale", p.FattoreCorrelazioneTrasversale, 1.6f},
    };
    // Every value is read back exactly (single precision from its text).
    for (const auto& c : casi) EXPECT_EQ(c.ottenuto, c.atteso) << c.nome;
    EXPECT_EQ(Mod.NomeArchivioStratigrafie, kArchivioFixture);  // the comma does not end the name
    // Tables 1 and 2 have six columns in the block, tables 3 and 4 only four. With six rows each
    // that makes 2 x 36 + 2 x 24 = 120 coefficients, and a slip of one position in the reading
    // shows up as a wrong table, row or column.
    for (int t = 1; t <= 4; ++t)
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= (t <= 2 ? 6 : 4); ++c)
                EXPECT_EQ(p.CoeffResistenzaPali[t][r][c], ValoreTabella(t, r, c)) << t << " " << r << " " << c;
    // The count of stratigraphies comes after the settings in the file, so a correct 2 also shows
    // that the reader consumed the right number of lines before it.
    EXPECT_EQ(Mod.NumStratigrafie, 2);
    // Read and written again: the same bytes.
    ConfrontaRighe(BloccoScritto(), LeggiDati("stra_v20.geo"));
}

namespace {

// Gives every setting of the block a value of its own, within what each
// line can carry (every value a multiple of 1/4, so two decimals hold it).
void ValoriDistinti() {
    Impostazioni& p = Imp;
    // One counter serves the three setters, so two settings of the same type never share a value
    // and a swap between them changes the text. Whole numbers start at 101; by the time the
    // Singles begin the counter has reached 155, which gives 155 / 4 = 38.75.
    int k = 101;
    const auto L = [&](Long& d) { d = k++; };
    const auto N = [&](Integer& d) { d = static_cast<Integer>(k++); };
    const auto S = [&](Single& d) { d = static_cast<Single>(k++) / 4; };
    // The name holds a comma followed by a space, so the round trip fails if the reader treats the
    // name line as a list of separated items.
    Mod.NomeArchivioStratigrafie = "D:\\Job, 7\\archivio.str";
    for (Long* d : {&p.IndiceUnitaLunghezza, &p.IndiceUnitaForza, &p.IndiceUnitaLunghezzaScambio,
                    &p.IndiceUnitaForzaScambio, &p.TeoriaPortanza, &p.TeoriaRoccia, &p.Alfa1Hansen, &p.Alfa2Hansen,
                    &p.CriterioProfonditaWinkler, &p.MetodoTensioni, &p.PrecisioneIntegrazione,
                    &p.CriterioSpessoreDeformabile, &p.MetodoCedimenti, &p.SovrapposizioneBulbi,
                    &p.RiservatoCedimenti, &p.OpzioneAssialePali, &p.OpzioneAssialeMicropali, &p.MetodoPuntaPali,
                    &p.TeoriaRocciaPali, &p.RiduzioneKishida, &p.RiduzioneVesic, &p.CriterioProfonditaWinklerPali,
                    &p.MetodoKoPali, &p.RiservatoPali1, &p.CriterioSpessoreDeformabilePali,
                    &p.SovrapposizioneBulbiPali, &p.RiservatoPali2, &p.RiservatoPali3, &p.FiPianoFondazione,
                    &p.RiservatoInerziali, &p.RiservatoNormativa, &p.MaterialeEsistente, &p.ClasseDuttilita,
                    &p.ZonaSismica, &p.RiservatoK})
        L(*d);
    // FattoriAttivi is used from index 0, so the whole array is filled. The tables of factors
    // below are used from index 1, and their slot 0 is not part of the block.
    for (Long& f : p.FattoriAttivi) L(f);
    // The 16-bit settings have their own list because an Integer pointer cannot stand in the Long
    // list. Their values stay far below 32767, so the cast in N loses nothing.
    for (Integer* d : {&p.ApproccioProgetto, &p.MetodoKs, &p.ControlloPlastico, &p.IpotesiPaloCorto,
                       &p.IpotesiPaloIntermedio, &p.IpotesiPaloLungo, &p.VincoliRigidiPiede,
                       &p.CoesioneDrenataPassiva, &p.MetodoRotazioneRigida, &p.EscludiEccentricita,
                       &p.MomentoUltimoFlessione, &p.GerarchiaIpotesi, &Mod.Normativa})
        N(*d);
    for (Single* d :
         {&p.RiduzioneLunghezzaPlatea, &p.RiduzioneBasePlatea, &p.CoeffCa, &p.CoeffDelta, &p.FrazioneSpintaPassiva,
          &p.FcStatico, &p.FqStatico, &p.FgStatico, &p.M2TanFiStatico, &p.M2CStatico, &p.M2CuStatico,
          &p.FSCaricoApplicatoWinkler, &p.PercStatoTensionaleWinkler, &p.SpessoreDeformabileImposto,
          &p.PercSpessoreDeformabile, &p.FcSismico, &p.FqSismico, &p.FgSismico, &p.M2TanFiSismico, &p.M2CSismico,
          &p.M2CuSismico, &p.MoltiplicatoreBaseWinkler, &p.FSPuntaWinklerPali, &p.FSLateraleWinklerPali,
          &p.PercStatoTensionaleWinklerPali, &p.ProfonditaImpostaWinklerPali, &p.PercSpessoreDeformabilePali,
          &p.SpessoreDeformabileImpostoPali, &p.PercCaricoNettoCompensata, &p.R1Portanza, &p.R2Portanza,
          &p.R3Portanza, &p.R1Scorrimento, &p.R2Scorrimento, &p.R3Scorrimento, &p.KhUtente, &p.R3PortanzaBisN2,
          &p.R1PortanzaN2, &p.R2PortanzaN2, &p.R3PortanzaN2, &p.R1ScorrimentoN2, &p.R2ScorrimentoN2,
          &p.R3ScorrimentoN2, &p.FattoreQx, &p.FattoreQy, &p.FattoreQz, &p.GammaRD, &p.FattoreCorrelazioneAssiale,
          &p.KWinklerMax, &p.CoeffAKsTrivellati, &p.CoeffAKsInfissi, &p.KhModello, &p.CoeffResistenzaLaterale,
          &p.R3PortanzaBis, &p.CoeffCuBroms, &p.CoeffPassivaBroms, &p.FattoreCorrelazioneTrasversale})
        S(*d);
    for (auto& riga : p.SicurezzaPaliTA)
        for (int c = 1; c <= 6; ++c) S(riga[c]);
    // Columns 5 and 6 of tables 3 and 4 are skipped on purpose: the block has no place for them,
    // so a value put there could not come back from a reading.
    for (int t = 1; t <= 4; ++t)
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= (t <= 2 ? 6 : 4); ++c) S(p.CoeffResistenzaPali[t][r][c]);
    for (int c = 1; c <= 6; ++c) S(p.FattoriM1M2[c]);
    // What reading normalises.
    p.FormatoImmagine = 0;
    // The writer puts 10 here whatever memory holds, so another value would not survive the round
    // trip.
    p.OpzioneRiservata = 10;
    // Reading turns a stored 0 into 1. A 0 here could therefore come back changed and make the
    // second text differ from the first.
    p.KhDaModello = 1;
}

}  // namespace

TEST_F(DatiGenerali, RoundTripOfDistinctValuesGivesTheSameBytes) {
    ValoriDistinti();
    StratigrafieFixture();
    const std::string primo = BloccoScritto();
    // Two values are kept aside as copies because the model is emptied before the reading.
    // Comparing texts alone would not notice a setting that the writer leaves out, as it would be
    // missing from both; these checks look at memory directly.
    const Single kh = Imp.KhModello;
    const Single r2 = Imp.CoeffResistenzaPali[2][5][3];

    // The model is emptied between the two writings so that the second text is built from what the
    // reader put back, not from the values still in place from ValoriDistinti.
    ModelloVuoto();
    LeggiBlocco(primo, 20);
    EXPECT_EQ(Imp.KhModello, kh);
    EXPECT_EQ(Imp.CoeffResistenzaPali[2][5][3], r2);
    ConfrontaRighe(BloccoScritto(), primo);
}

namespace {

// The fixture as a block of version v: the lines that version lacks are
// left out, and line 100 of versions 9 to 12 holds one number.
std::string BloccoDiVersione(int v) {
    const auto righe = Righe(LeggiDati("stra_v20.geo"));
    const auto assente = [v](std::size_t n) {
        return (n >= 51 && n <= 52 && v <= 15) || (n >= 77 && n <= 90 && v <= 18) || (n == 98 && v <= 6) ||
               (n == 99 && v <= 7) || (n == 100 && v < 9) || (n >= 101 && n <= 103 && v <= 15) ||
               (n == 104 && v <= 16) || (n == 105 && v <= 17) || (n >= 106 && n <= 109 && v <= 19);
    };
    std::vector<std::string> out{"VERSIONE " + std::to_string(v)};
    // Starts at 1 because the version line of the fixture has already been replaced by the one for
    // v.
    for (std::size_t n = 1; n < righe.size(); ++n) {
        // The limit of 110 keeps the gates to the settings block; the lines after it are copied as
        // they stand for whichever version is asked.
        if (n <= 110 && assente(n)) continue;
        out.push_back(n == 100 && v <= 12 ? "1.2500" : righe[n]);
    }
    return Unisci(out);
}

}  // namespace

TEST_F(DatiGenerali, VersionGatesKeepOrFixWhatOlderBlocksLack) {
    constexpr Single kS = 77;  // a value that no line of the fixture holds
    for (int v : {6, 7, 8, 9, 10, 12, 13, 15, 16, 17, 18, 19, 20}) {
        SCOPED_TRACE("version " + std::to_string(v));
        ModelloVuoto();
        Impostazioni& p = Imp;
        // Each setting behind a gate is given the marker value before the reading. Afterwards 77
        // means that the reader left it alone, a fixture value that it was read, and anything else
        // that the reader set a default for the older block.
        for (int c = 1; c <= 6; ++c) p.SicurezzaPaliTA[1][c] = kS;
        for (int t = 1; t <= 4; ++t)
            for (int r = 1; r <= 6; ++r)
                for (int c = 1; c <= 6; ++c) p.CoeffResistenzaPali[t][r][c] = kS;
        p.R2PortanzaN2 = p.FattoreCorrelazioneAssiale = p.KWinklerMax = kS;
        for (Single& f : p.FattoriM1M2) f = kS;
        p.CoeffAKsInfissi = p.CoeffResistenzaLaterale = p.R3PortanzaBis = kS;
        p.CoeffCuBroms = p.FattoreCorrelazioneTrasversale = kS;
        p.MetodoKs = p.IpotesiPaloCorto = 77;
        p.KhDaModello = 0;
        p.KhModello = 0;

        LeggiBlocco(BloccoDiVersione(v), static_cast<Integer>(v));

        struct Verifica {
            const char* nome;
            double ottenuto;
            double atteso;
        } verifiche[] = {
            {"seismic safety row", p.SicurezzaPaliTA[1][1], v > 15 ? 3.0f : kS},
            {"R2PortanzaN2", p.R2PortanzaN2, v > 18 ? 1.4f : kS},
            {"table 3 R1 seismic column 2", p.CoeffResistenzaPali[3][4][2], v > 18 ? ValoreTabella(3, 4, 2) : kS},
            {"table 4 R3 static column 4", p.CoeffResistenzaPali[4][3][4], v > 18 ? ValoreTabella(4, 3, 4) : kS},
            {"FattoreCorrelazioneAssiale", p.FattoreCorrelazioneAssiale, v > 6 ? 1.7f : kS},
            {"KWinklerMax", p.KWinklerMax, v > 7 ? 10.0f : kS},
            {"KhDaModello", double(p.KhDaModello), 1},
            {"FattoriM1M2(1)", p.FattoriM1M2[1], v >= 13 ? 1.05f : 1.0f},
            {"FattoriM1M2(4)", p.FattoriM1M2[4], v >= 13 ? 1.3f : 1.25f},
            {"FattoriM1M2(6)", p.FattoriM1M2[6], 1.4f},
            {"MetodoKs", double(p.MetodoKs), v > 15 ? 0.0 : 77.0},
            {"CoeffAKsInfissi", p.CoeffAKsInfissi, v > 15 ? 1.2f : 1.0f},
            {"KhModello (0 takes KhUtente)", p.KhModello, v > 16 ? 0.12f : 0.05f},
            {"CoeffResistenzaLaterale", p.CoeffResistenzaLaterale, v > 17 ? 1.35f : 1.3f},
            {"R3PortanzaBis", p.R3PortanzaBis, v > 17 ? 1.75f : 1.8f},
            {"CoeffCuBroms", p.CoeffCuBroms, v > 19 ? 9.0f : kS},
            {"IpotesiPaloCorto", double(p.IpotesiPaloCorto), v > 19 ? 1.0 : 77.0},
            {"FattoreCorrelazioneTrasversale", p.FattoreCorrelazioneTrasversale, v > 19 ? 1.6f : kS},
            // Column 5 of every table: from the block, or the defaults.
            {"table 1 R2 static column 5", p.CoeffResistenzaPali[1][2][5], v > 19 ? ValoreTabella(1, 2, 5) : 1.45f},
            {"table 2 R1 seismic column 5", p.CoeffResistenzaPali[2][4][5], v > 19 ? ValoreTabella(2, 4, 5) : 1.0f},
            {"table 4 R3 seismic column 5", p.CoeffResistenzaPali[4][6][5], v > 19 ? kS : 1.3f},
            {"table 1 R3 static column 6", p.CoeffResistenzaPali[1][3][6], ValoreTabella(1, 3, 6)},
            // The lines after the gates stay in step.
            {"Normativa", double(Mod.Normativa), 6},
            {"ZonaSismica", double(p.ZonaSismica), 2},
            {"stratigraphies", double(Mod.NumStratigrafie), 2},
        };
        // EXPECT_EQ does not stop at the first mismatch, so one run lists each setting that a
        // version gets wrong, with the version named by the trace.
        for (const auto& c : verifiche) EXPECT_EQ(c.ottenuto, c.atteso) << c.nome;
    }
}

TEST_F(DatiGenerali, ReadingNormalisesWhatTheBlockDefines) {
    struct Caso {
        const char* nome;
        std::size_t riga;
        std::string testo;
        // A function rather than a value, because the table is built before any case is read: the
        // check has to look at Imp or Mod after LeggiBlocco has run.
        std::function<bool()> verifica;
    } casi[] = {
        {"picture format above 1 becomes 1", 3, " 5 ", [] { return Imp.FormatoImmagine == 1; }},
        {"picture format 0 stays", 3, " 0 ", [] { return Imp.FormatoImmagine == 0; }},
        {"ductility class 2 gives GammaRD 1.0", 94, " 2 ", [] { return Imp.GammaRD == 1.0f; }},
        {"KhDaModello 0 in the file reads 1", 99, " 0             10.00         0.00",
         [] { return Imp.KhDaModello == 1; }},
        {"KhModello 0 takes KhUtente", 104, "0.000000", [] { return Imp.KhModello == 0.05f; }},
        {"line 7 holds another reserved value", 7, " 3             2             7 ",
         [] { return Imp.OpzioneRiservata == 7; }},
        {"line 48 any number is dropped", 48, "12.5", [] { return Imp.SicurezzaPaliTA[0][1] == 2.5f; }},
        {"the markers are not checked", 20, "anything, at all", [] { return Imp.MetodoTensioni == 1; }},
        {"archive name in quotes", 1, "  \"C:\\a.str\"  ", [] { return Mod.NomeArchivioStratigrafie == "C:\\a.str"; }},
        {"archive name with commas", 1, "C:\\x, y, z.str",
         [] { return Mod.NomeArchivioStratigrafie == "C:\\x, y, z.str"; }},
        {"items separated by commas", 8, "0.3,0.4", [] { return Imp.RiduzioneBasePlatea == 0.4f; }},
    };
    for (const auto& c : casi) {
        // The cases share the globals, so without this a setting left by one case could satisfy
        // the check of the next.
        ModelloVuoto();
        std::string testo = ConRiga(c.riga, c.testo);
        if (c.riga == 94) {  // with GammaRD 1.3 in the file
            auto righe = Righe(testo);
            righe[96] = "1.300000";
            testo = Unisci(righe);
        }
        LeggiBlocco(testo, 20);
        EXPECT_TRUE(c.verifica()) << c.nome;
    }
}

TEST_F(DatiGenerali, WriterAlwaysCarriesTen) {
    ImpostazioniFixture();
    StratigrafieFixture();
    Imp.OpzioneRiservata = 3;
    EXPECT_EQ(Righe(BloccoScritto())[7], " 3             2             10 ");
}

// The writer only reads the job: a zero Kh or angle stays zero in memory
// and in the archive, whatever the last bearing calculation (or drawing)
// left behind; "stra.geo" carries the model's Kh for a zero one while the
// inertial effects are on, formed for that file alone.
TEST_F(DatiGenerali, WriterLeavesZeroSettingsAndTakesNothingFromTheLastCalculation) {
    // The first three fields are the job's own settings, the last three the text expected for
    // them. With Kh 0 and the inertial effects on, the archive keeps 0.000000 while the exchange
    // file gets the model's 0.300000. With the effects off both stay zero, and a Kh of 0.05 is
    // written unchanged to both.
    struct Caso {
        Single kh;
        Long fi;
        Integer inerziali;
        const char* archivio45;
        const char* scambio45;
        const char* riga46;
    } casi[] = {
        {0, 0, 1, "0.000000", "0.300000", " 0 "},
        {0, 0, 0, "0.000000", "0.000000", " 0 "},
        {0.05f, 28, 1, "0.050000", "0.050000", " 28 "},
    };
    for (const auto& c : casi) {
        // These pairs play the part of what an earlier calculation left in the two inertial
        // fields. The expected texts do not depend on them, so any use of them by the writer fails
        // in the second or third round. Only the first pair spells out its type; the bare braces
        // after it take the same one.
        for (const auto& [khLasciato, fiLasciato] : {std::pair<Single, Long>{0, 0}, {0.15f, 31}, {0.3f, 38}}) {
            ModelloVuoto();
            ImpostazioniFixture();
            StratigrafieFixture();
            Imp.KhUtente = c.kh;
            Imp.FiPianoFondazione = c.fi;
            Imp.EffettiInerziali = c.inerziali;
            Imp.KhModello = 0.3f;
            Imp.KhEffettiInerziali = khLasciato;
            Imp.FiEffettiInerziali = fiLasciato;
            // The archive is written before and again after the stra.geo text. Together with the
            // checks on memory, this shows that the Kh formed for the exchange file is not stored
            // in the job.
            const auto archivio = Righe(BloccoScritto(DestinazioneBlocco::Archivio));
            const auto scambio = Righe(BloccoScritto(DestinazioneBlocco::StraGeo));
            const std::string ctx = std::to_string(c.kh) + " " + std::to_string(khLasciato);
            EXPECT_EQ(archivio[45], c.archivio45) << ctx;
            EXPECT_EQ(scambio[45], c.scambio45) << ctx;
            EXPECT_EQ(archivio[46], c.riga46) << ctx;
            EXPECT_EQ(scambio[46], c.riga46) << ctx;
            EXPECT_EQ(Imp.KhUtente, c.kh) << ctx;
            EXPECT_EQ(Imp.FiPianoFondazione, c.fi) << ctx;
            // Written again, the same text: nothing of the job moved.
            EXPECT_EQ(Righe(BloccoScritto(DestinazioneBlocco::Archivio)), archivio) << ctx;
            // Line 45 is the only one the two files hold differently.
            auto a = archivio;
            a[45] = scambio[45];
            EXPECT_EQ(a, scambio) << ctx;
        }
    }
}

TEST_F(DatiGenerali, ReadErrorNamesTheLine) {
    struct Caso {
        std::size_t riga;
        const char* testo;
        long rigaErrore;  // 1-based line of the file
    } casi[] = {
        {46, "abc", 47},
        {2, "1.5.5", 3},
        {42, "70000", 43},  // ApproccioProgetto is a 16-bit integer
    };
    for (const auto& c : casi) {
        ModelloVuoto();
        try {
            LeggiBlocco(ConRiga(c.riga, c.testo), 20);
            // Reached only if the reading did not throw. ADD_FAILURE records this and lets the
            // remaining cases run.
            ADD_FAILURE() << c.testo << ": no error";
        } catch (const ErroreLettura& e) {
            EXPECT_EQ(e.riga(), c.rigaErrore) << c.testo;
            EXPECT_EQ(e.file(), "stra.geo");
        }
    }
}

// --- Old binary runs -------------------------------------------------------------

namespace {

// A value of an old run: an integer or a real, stored in 4 bytes.
struct Valore {
    // Says which of the two following fields counts; the other stays 0 and is not written.
    bool reale = false;
    std::int32_t intero = 0;
    float virgola = 0;
};

Valore I32(std::int32_t v) { return {false, v, 0}; }
Valore F32(float v) { return {true, 0, v}; }

// Builds the bytes of a run in one of two layouts. By records, each value takes a record of 252
// bytes; sequentially, the values follow one another every 4 bytes. The reader must be given the
// matching length, 252 or 0.
std::string RunVecchio(const std::vector<Valore>& valori, bool perRecord, std::int32_t dopo = 12345) {
    ScrittoreRecord w(perRecord ? 252 : 4);
    for (const auto& v : valori) {
        if (v.reale)
            w.Reale(v.virgola);
        else
            w.Long32(v.intero);
    }
    // A sentinel after the last value. If a test can read dopo next, the run consumed exactly its
    // own values; one too few or too many would give something else.
    w.Long32(dopo);
    return w.dati;
}

// Targets of the settings run with flag 0, in order (84 values).
struct Destinazione {
    bool reale;
    // Reads the setting when called, not when the list is built, so the same list serves both to
    // prepare the run and to check memory after the reading.
    std::function<double()> valore;
};

// The order of the calls below is the order of the values in the run and must follow
// LeggiDatiGeneraliBin. With conValore4 false the fourth value is missing, and those after it move
// up one place, which leaves 83 values instead of 84.
std::vector<Destinazione> DestinazioniRun(bool conValore4) {
    Impostazioni& p = Imp;
    std::vector<Destinazione> d;
    // The lambdas keep a reference to the setting itself, a member of the global Imp, so they
    // remain valid after this function has returned.
    const auto L = [&](const Long& x) { d.push_back({false, [&x] { return double(x); }}); };
    const auto S = [&](const Single& x) { d.push_back({true, [&x] { return double(x); }}); };
    L(p.TeoriaPortanza);
    L(p.TeoriaRoccia);
    L(p.OpzioneRiservata);
    if (conValore4) S(p.RiservatoSuper);
    S(p.RiduzioneLunghezzaPlatea);
    S(p.RiduzioneBasePlatea);
    S(p.CoeffCa);
    S(p.CoeffDelta);
    S(p.FrazioneSpintaPassiva);
    L(p.Alfa1Hansen);
    L(p.Alfa2Hansen);
    S(p.FcStatico);
    S(p.FqStatico);
    S(p.FgStatico);
    S(p.M2TanFiStatico);
    S(p.M2CStatico);
    S(p.M2CuStatico);
    S(p.FSCaricoApplicatoWinkler);
    L(p.CriterioProfonditaWinkler);
    S(p.PercStatoTensionaleWinkler);
    for (const Long& f : p.FattoriAttivi) L(f);
    L(p.MetodoTensioni);
    L(p.PrecisioneIntegrazione);
    L(p.CriterioSpessoreDeformabile);
    S(p.SpessoreDeformabileImposto);
    S(p.PercSpessoreDeformabile);
    L(p.MetodoCedimenti);
    L(p.SovrapposizioneBulbi);
    L(p.RiservatoCedimenti);
    for (int c = 1; c <= 6; ++c) S(p.SicurezzaPaliTA[0][c]);
    // Only two rows of table 1 belong to this run: row 1 here, R1 static, and row 4 further on, R1
    // seismic. The other rows are not touched by it.
    for (int c = 1; c <= 6; ++c) S(p.CoeffResistenzaPali[1][1][c]);
    L(p.OpzioneAssialePali);
    L(p.OpzioneAssialeMicropali);
    L(p.MetodoPuntaPali);
    L(p.TeoriaRocciaPali);
    L(p.RiduzioneKishida);
    L(p.RiduzioneVesic);
    S(p.FcSismico);
    S(p.FqSismico);
    S(p.FgSismico);
    S(p.M2TanFiSismico);
    S(p.M2CSismico);
    S(p.M2CuSismico);
    for (int c = 1; c <= 6; ++c) S(p.SicurezzaPaliTA[1][c]);
    for (int c = 1; c <= 6; ++c) S(p.CoeffResistenzaPali[1][4][c]);
    S(p.MoltiplicatoreBaseWinkler);
    S(p.FSPuntaWinklerPali);
    S(p.FSLateraleWinklerPali);
    L(p.CriterioProfonditaWinklerPali);
    S(p.PercStatoTensionaleWinklerPali);
    S(p.ProfonditaImpostaWinklerPali);
    L(p.MetodoKoPali);
    L(p.RiservatoPali1);
    L(p.CriterioSpessoreDeformabilePali);
    S(p.PercSpessoreDeformabilePali);
    S(p.SpessoreDeformabileImpostoPali);
    L(p.SovrapposizioneBulbiPali);
    L(p.RiservatoPali2);
    L(p.RiservatoPali3);
    return d;
}

// A value of its own for position i (0-based) that every rule takes.
Valore Distinto(const Destinazione& d, std::size_t i, std::size_t posOpzione, std::size_t posFrazioni) {
    // The rule for this option refuses a value such as 5, so it cannot take the general 1000 + i.
    // The negative form is used to show that it too is read as stored.
    if (i == posOpzione) return I32(-10);
    // The two plate reductions accept only 0 to 1. With flag 0 they are at positions 4 and 5 and
    // get 0.04 and 0.05, still different from each other.
    if (i >= posFrazioni && i < posFrazioni + 2) return F32(0.01f * static_cast<float>(i));  // 0 <= v <= 1
    // The stress-state fraction must be above 0 and at most 1. Its distance from the plate
    // reductions is constant, so the offset of 15 holds with and without the fourth value.
    if (i == posFrazioni + 15) return F32(0.3f);                                             // value 20
    // A FattoriAttivi entry of 2 is refused, so the six of them alternate between 1 and -1. They
    // are not unique, but neighbours differ, so a shift by one place is still noticed.
    if (i >= posFrazioni + 16 && i < posFrazioni + 22) return I32(i % 2 == 0 ? 1 : -1);     // FattoriAttivi
    // A half is exact in 4 bytes, so reals compare without rounding. Whole numbers from 1000 up
    // cannot be confused with the reals, which stay below 100.
    return d.reale ? F32(static_cast<float>(i) + 0.5f) : I32(static_cast<std::int32_t>(1000 + i));
}

}  // namespace

TEST_F(DatiGenerali, OldSettingsRunTakesEachValueInOrder) {
    for (const bool perRecord : {false, true}) {
        for (const Integer flag : {Integer{0}, Integer{1}}) {
            SCOPED_TRACE(std::string(perRecord ? "by records" : "sequential") + ", flag " + std::to_string(flag));
            ModelloVuoto();
            const auto dest = DestinazioniRun(flag == 0);
            ASSERT_EQ(dest.size(), flag == 0 ? 84u : 83u);
            // The index of the first plate reduction, which moves from 4 to 3 when the fourth
            // value is absent. The option before it stays at index 2 in both cases.
            const std::size_t posFrazioni = flag == 0 ? 4 : 3;
            std::vector<Valore> valori;
            for (std::size_t i = 0; i < dest.size(); ++i) valori.push_back(Distinto(dest[i], i, 2, posFrazioni));
            LettoreBinario r(RunVecchio(valori, perRecord), "vecchio", perRecord ? 252 : 0);
            LeggiDatiGeneraliBin(r, flag);
            // The sentinel must come next; a missing or extra read would otherwise be hidden if it
            // happened at the end of the run.
            EXPECT_EQ(r.LeggiLong(), 12345) << "values consumed";
            for (std::size_t i = 0; i < dest.size(); ++i) {
                const Valore& v = valori[i];
                EXPECT_EQ(dest[i].valore(), v.reale ? double(v.virgola) : double(v.intero)) << "value " << i + 1;
            }
        }
    }
}

TEST_F(DatiGenerali, OldSettingsRunKeepsValuesOutsideTheirRule) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Caso {
        const char* nome;
        // Counted from 1, as the records are; the code below subtracts 1 to index the vector.
        std::size_t posizione;  // 1-based, flag 0
        Valore memorizzato;
        std::function<double()> valore;
        // Where a case says that the setting keeps its value, this is the value that
        // ImpostazioniFixture put there before the reading; where it is taken, it is the stored
        // value itself.
        double atteso;
    } casi[] = {
        {"TeoriaPortanza 0 keeps", 1, I32(0), [] { return double(Imp.TeoriaPortanza); }, 3},
        {"OpzioneRiservata 5 keeps", 3, I32(5), [] { return double(Imp.OpzioneRiservata); }, 10},
        {"RiservatoSuper is taken as stored", 4, F32(0), [] { return double(Imp.RiservatoSuper); }, 0},
        {"RiduzioneBasePlatea 1.5 keeps", 6, F32(1.5f), [] { return double(Imp.RiduzioneBasePlatea); }, 0.2f},
        {"RiduzioneBasePlatea -0.1 keeps", 6, F32(-0.1f), [] { return double(Imp.RiduzioneBasePlatea); }, 0.2f},
        {"RiduzioneBasePlatea 1.0 is taken", 6, F32(1.0f), [] { return double(Imp.RiduzioneBasePlatea); }, 1.0},
        {"RiduzioneLunghezzaPlatea 0 is taken", 5, F32(0), [] { return double(Imp.RiduzioneLunghezzaPlatea); }, 0},
        {"CoeffCa 0 keeps", 7, F32(0), [] { return double(Imp.CoeffCa); }, 8},
        {"CoeffCa not a number keeps", 7, F32(nan), [] { return double(Imp.CoeffCa); }, 8},
        {"FrazioneSpintaPassiva 0 is taken", 9, F32(0), [] { return double(Imp.FrazioneSpintaPassiva); }, 0},
        {"stress-state fraction 1.5 keeps", 20, F32(1.5f), [] { return double(Imp.PercStatoTensionaleWinkler); }, 0.2f},
        {"stress-state fraction 0 keeps", 20, F32(0), [] { return double(Imp.PercStatoTensionaleWinkler); }, 0.2f},
        {"stress-state fraction 1 is taken", 20, F32(1), [] { return double(Imp.PercStatoTensionaleWinkler); }, 1},
        {"FattoriAttivi 2 keeps", 23, I32(2), [] { return double(Imp.FattoriAttivi[2]); }, -1},
        {"FattoriAttivi 1 is taken", 23, I32(1), [] { return double(Imp.FattoriAttivi[2]); }, 1},
        {"SpessoreDeformabileImposto 0 is taken", 30, F32(0), [] { return double(Imp.SpessoreDeformabileImposto); }, 0},
        {"SicurezzaPaliTA 0 keeps", 35, F32(0), [] { return double(Imp.SicurezzaPaliTA[0][1]); }, 2.5f},
        // A factor a calculation divides by is taken as stored outside its
        // range too (with its warning), but for a 0 (not set) or a value
        // that is no number; the carried critical-load column keeps the
        // non-zero rule.
        {"FcStatico -2 is taken", 12, F32(-2), [] { return double(Imp.FcStatico); }, -2},
        {"FcStatico 0 keeps", 12, F32(0), [] { return double(Imp.FcStatico); }, 2.5f},
        {"SicurezzaPaliTA 500 is taken", 36, F32(500), [] { return double(Imp.SicurezzaPaliTA[0][2]); }, 500},
        {"SicurezzaPaliTA critical load -1 is taken", 40, F32(-1), [] { return double(Imp.SicurezzaPaliTA[0][6]); }, -1},
        {"M2CuSismico not a number keeps", 58, F32(nan), [] { return double(Imp.M2CuSismico); }, 1.4f},
        {"RiservatoPali3 0 keeps", 84, I32(0), [] { return double(Imp.RiservatoPali3); }, -1},
    };
    for (const auto& c : casi) {
        ModelloVuoto();
        ImpostazioniFixture();
        // Used also in the places of reals: the four bytes of the integer 7, read as a float, are
        // a tiny positive number of about 1e-44, which is not zero and so passes as set.
        std::vector<Valore> valori(84, I32(7));  // non-zero and in every rule's range where it counts
        for (std::size_t i : {4u, 5u}) valori[i] = F32(0.5f);
        valori[2] = I32(10);
        valori[19] = F32(0.2f);
        // The 7 of the filling is outside the rule for these entries, so they repeat what the
        // setting already holds.
        for (std::size_t i = 20; i < 26; ++i) valori[i] = I32(Imp.FattoriAttivi[i - 20]);
        // Written last, so that the value of the case replaces the filling even at a position
        // given special treatment just above, such as 5, 6, 20 or 23.
        valori[c.posizione - 1] = c.memorizzato;
        LettoreBinario r(RunVecchio(valori, true), "vecchio", 252);
        LeggiDatiGeneraliBin(r, 0);
        EXPECT_EQ(c.valore(), c.atteso) << c.nome;
    }
}

TEST_F(DatiGenerali, OldSettingsRunNotesAFactorOutsideItsRangeByItsPlace) {
    struct Caso {
        // The layout decides how a warning names the place. By records, value 12 is record 12,
        // counted from 1; sequentially it is byte 44, the offset of its first byte, (12 - 1) x 4.
        bool perRecord;
        std::size_t posizione;  // 1-based, flag 0
        float memorizzato;
        const char* avviso;     // empty: none
    } casi[] = {
        {true, 12, -2.0f, "File vecchio, record 12: Fc statico = -2 fuori dai limiti fisici (ammesso oltre 0 fino a 100)"},
        {false, 12, -2.0f, "File vecchio, byte 44: Fc statico = -2 fuori dai limiti fisici (ammesso oltre 0 fino a 100)"},
        {true, 36, 500.0f,
         "File vecchio, record 36: coefficiente di sicurezza dei pali (T.A.), statico, laterale = 500 fuori dai "
         "limiti fisici (ammesso oltre 0 fino a 100)"},
        {true, 12, 0.0f, ""},   // not set: the setting stays, nothing to say
        {true, 12, 1.5f, ""},   // in its range
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::to_string(c.posizione) + (c.perRecord ? " by records" : " sequential"));
        ModelloVuoto();
        ImpostazioniFixture();
        // The warnings pile up in a list shared by the whole program, so each case starts with an
        // empty one and the last call leaves none for other tests.
        AzzeraAvvisiLettura();
        // Every other value in its rule and, for a factor, in its range.
        const auto dest = DestinazioniRun(true);
        std::vector<Valore> valori;
        // Reals get a real 1.5 here, not the bytes of an integer, because the check is on the
        // whole list of warnings: a second factor outside its range would add an entry and fail
        // the comparison.
        for (const auto& d : dest) valori.push_back(d.reale ? F32(1.5f) : I32(7));
        // The 1.5 of the filling is above the limit of 1 for the two plate reductions, and for the
        // stress-state fraction at index 19, so these get values within their rules.
        for (std::size_t i : {4u, 5u}) valori[i] = F32(0.5f);
        valori[2] = I32(10);
        valori[19] = F32(0.2f);
        for (std::size_t i = 20; i < 26; ++i) valori[i] = I32(Imp.FattoriAttivi[i - 20]);
        valori[c.posizione - 1] = F32(c.memorizzato);
        LettoreBinario r(RunVecchio(valori, c.perRecord), "vecchio", c.perRecord ? 252 : 0);
        LeggiDatiGeneraliBin(r, 0);
        if (*c.avviso == '\0')
            EXPECT_TRUE(AvvisiLettura().empty());
        else
            EXPECT_EQ(AvvisiLettura(), std::vector<std::string>{c.avviso});
    }
    AzzeraAvvisiLettura();
}

TEST_F(DatiGenerali, OldParameterRunTakesItsValuesAndSetsTheCodeDefaults) {
    ImpostazioniFixture();
    // Starts from another code and its combinations, so that code 5 and its defaults can only be
    // in place at the end if the run put them there.
    Mod.Normativa = 2;
    CombinazioniDefault(2);
    std::vector<Valore> v(84);
    // Value n, counted from 1, holds n + 0.25, so an expected number shows directly which place it
    // was read from: 8.25 for KhUtente means the eighth value. The whole-number places are then
    // overwritten one by one.
    for (std::size_t i = 0; i < 84; ++i) v[i] = F32(static_cast<float>(i + 1) + 0.25f);
    v[0] = I32(1);        // ApproccioProgetto
    v[8] = I32(33);       // FiPianoFondazione
    v[9] = I32(4);        // RiservatoInerziali
    v[10] = I32(-99);     // ignored
    v[71] = I32(5);       // Normativa
    v[72] = I32(8);       // RiservatoNormativa
    v[75] = I32(1);       // MaterialeEsistente
    v[76] = I32(2);       // ClasseDuttilita
    v[83] = I32(3);       // ZonaSismica
    // A zero means that the factor is not set, so R2Portanza must still be the 1.8 of the fixture
    // afterwards.
    v[2] = F32(0);        // R2Portanza: 0 keeps
    LettoreBinario r(RunVecchio(v, true), "stra.geo", 252);
    LeggiParametriBin(r);
    // Reading the sentinel also shows that the value at index 10, which no setting receives, is
    // still consumed.
    EXPECT_EQ(r.LeggiLong(), 12345) << "84 values consumed";

    const Impostazioni& p = Imp;
    EXPECT_EQ(p.ApproccioProgetto, 1);
    EXPECT_EQ(p.R1Portanza, 2.25f);
    EXPECT_EQ(p.R2Portanza, 1.8f);
    EXPECT_EQ(p.R3Scorrimento, 7.25f);
    EXPECT_EQ(p.KhUtente, 8.25f);
    EXPECT_EQ(p.FiPianoFondazione, 33);
    EXPECT_EQ(p.RiservatoInerziali, 4);
    // Driven piles: R2 static, R2 seismic, R3 static, R3 seismic; R1 untouched.
    const int righe1[] = {2, 5, 3, 6};
    // Table 1 takes values 12 to 35, six to a row, in the row order of righe1. For k = 1 and c = 3
    // the place is 12 + 6 + 2 = 20, so row 5 must hold 20.25 in column 3.
    for (int k = 0; k < 4; ++k)
        for (int c = 1; c <= 6; ++c)
            EXPECT_EQ(p.CoeffResistenzaPali[1][righe1[k]][c], 12 + 6 * k + c - 1 + 0.25f) << righe1[k] << " " << c;
    EXPECT_EQ(p.CoeffResistenzaPali[1][1][1], ValoreTabella(1, 1, 1));
    // Other pile types: R1, R2, R3 static and seismic.
    const int righe2[] = {1, 4, 2, 5, 3, 6};
    // Table 2 follows with values 36 to 71, again six to a row: k = 3 and c = 1 give 36 + 18 = 54,
    // so row 5 starts with 54.25. The value after the last one, 72, is the code.
    for (int k = 0; k < 6; ++k)
        for (int c = 1; c <= 6; ++c)
            EXPECT_EQ(p.CoeffResistenzaPali[2][righe2[k]][c], 36 + 6 * k + c - 1 + 0.25f) << righe2[k] << " " << c;
    EXPECT_EQ(Mod.Normativa, 5);
    EXPECT_EQ(p.RiservatoNormativa, 8);
    EXPECT_EQ(p.MaterialeEsistente, 1);
    EXPECT_EQ(p.ClasseDuttilita, 2);
    EXPECT_EQ(p.FattoreQx, 78.25f);
    EXPECT_EQ(p.FattoreQz, 80.25f);
    EXPECT_EQ(p.GammaRD, 83.25f);
    EXPECT_EQ(p.ZonaSismica, 3);
    // These factors are not among the values of the run; the reading sets them to defaults. Slot 0
    // is unused and stays 0.
    EXPECT_EQ(p.FattoriM1M2, (std::array<Single, 7>{0, 1.0f, 1.25f, 1.0f, 1.25f, 1.0f, 1.4f}));
    // The combination slots of code 5.
    const std::array<Integer, 16> portanza = Mod.FlagCombPortanza;
    // CombinazioniDefault writes into Mod, so what the run left had to be copied first. Calling it
    // for code 5 then gives the reference, without repeating the flags here.
    CombinazioniDefault(5);
    EXPECT_EQ(portanza, Mod.FlagCombPortanza);
}

TEST_F(DatiGenerali, OldParameterRunWithoutCodeSetsTheDefaultsOfTheCurrentOne) {
    Mod.Normativa = 0;
    // Puts a recognisable pattern into the flags beforehand, so that the comparison at the end
    // looks at what the run set rather than at what an empty model happened to hold.
    Mod.FlagCombPortanza.fill(1);
    // With the code at 0 the current one stays, here also 0, and the default combinations are
    // still applied for it.
    std::vector<Valore> v(84, I32(0));
    LettoreBinario r(RunVecchio(v, false), "stra.geo");
    LeggiParametriBin(r);
    EXPECT_EQ(Mod.Normativa, 0);
    const std::array<Integer, 16> portanza = Mod.FlagCombPortanza;
    CombinazioniDefault(0);
    EXPECT_EQ(portanza, Mod.FlagCombPortanza);
}

TEST_F(DatiGenerali, OldParameterRunRefusesACodeBeyondSixteenBits) {
    std::vector<Valore> v(84, I32(0));
    // 40000 fits the four bytes of the run but not the 16-bit Normativa, whose largest value is
    // 32767. Index 71 is record 72, the place that the error must report.
    v[71] = I32(40000);
    LettoreBinario r(RunVecchio(v, true), "stra.geo", 252);
    try {
        LeggiParametriBin(r);
        ADD_FAILURE() << "no error";
    } catch (const ErroreLetturaBinaria& e) {
        EXPECT_EQ(e.riga(), 72);
    }
}

// --- Factors a calculation divides by ------------------------------------------------

TEST_F(DatiGenerali, FactorOutsideItsRangeIsTakenAsStoredWithAWarningNamingItsLine) {
    // A file may hold a factor that no calculation of its job uses: the
    // value is read as stored, the reading completes and one warning names
    // the file, the line and the factor; writing the block gives the line
    // back as it was read.
    struct Caso {
        std::size_t riga;  // block line replaced
        // Must be spelled exactly as the writer prints the line, with the same decimals and
        // spacing, because the last check compares the written line with this text.
        const char* testo;
        std::function<double()> valore;
        double atteso;
        const char* avviso;
    } casi[] = {
        {43, "1.000000      1.800000      0.000000", [] { return double(Imp.R3Portanza); }, 0,
         "File stra.geo, riga 44: R3 portanza = 0 fuori dai limiti fisici (ammesso oltre 0 fino a 100)"},
        {44, "-1.000000     1.100000      1.100000", [] { return double(Imp.R1Scorrimento); }, -1,
         "File stra.geo, riga 45: R1 scorrimento = -1 fuori dai limiti fisici (ammesso oltre 0 fino a 100)"},
        {11, "0.000000      2.500000      2.600000", [] { return double(Imp.FcStatico); }, 0,
         "File stra.geo, riga 12: Fc statico = 0 fuori dai limiti fisici (ammesso oltre 0 fino a 100)"},
        {26, "1.250000      0.000000      1.400000", [] { return double(Imp.M2CSismico); }, 0,
         "File stra.geo, riga 27: M2 C sismico = 0 fuori dai limiti fisici (ammesso oltre 0 fino a 100)"},
        {77, "1.00          0.00          1.40          1.00", [] { return double(Imp.R1PortanzaN2); }, 0,
         "File stra.geo, riga 78: R1 portanza (normativa 2) = 0 fuori dai limiti fisici (ammesso oltre 0 fino a "
         "100)"},
        {98, "1.00", [] { return double(Imp.FattoreCorrelazioneAssiale); }, 1,
         "File stra.geo, riga 99: fattore di correlazione xi assiale = 1 fuori dai limiti fisici (ammesso da 1.21 "
         "a 1.70)"},
        {105, "1.350         1000.000", [] { return double(Imp.R3PortanzaBis); }, 1000,
         "File stra.geo, riga 106: R3 portanza con effetti inerziali = 1000 fuori dai limiti fisici (ammesso oltre "
         "0 fino a 100)"},
        {49, "-2.500000     2.500000      2.500000", [] { return double(Imp.SicurezzaPaliTA[0][1]); }, -2.5,
         "File stra.geo, riga 50: coefficiente di sicurezza dei pali (T.A.), statico, punta = -2.50 fuori dai "
         "limiti fisici (ammesso oltre 0 fino a 100)"},
        {53, "1.000000      0.000000      1.000000", [] { return double(Imp.CoeffResistenzaPali[1][1][2]); }, 0,
         "File stra.geo, riga 54: coefficiente di resistenza dei pali, tabella 1, R1 statico, laterale = 0 fuori "
         "dai limiti fisici (ammesso oltre 0 fino a 100)"},
        {79, "3.110000      3.120000      3.130000      0.000000",
         [] { return double(Imp.CoeffResistenzaPali[3][1][4]); }, 0,
         "File stra.geo, riga 80: coefficiente di resistenza dei pali, tabella 3, R1 statico, trazione = 0 fuori "
         "dai limiti fisici (ammesso oltre 0 fino a 100)"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE("line " + std::to_string(c.riga) + ": " + c.testo);
        ModelloVuoto();
        AzzeraAvvisiLettura();
        // An unusual factor must not stop the reading. The value is then checked in memory, since
        // a reader that replaced it by a default would also finish without an error.
        EXPECT_NO_THROW(LeggiBlocco(ConRiga(c.riga, c.testo), 20));
        EXPECT_EQ(c.valore(), c.atteso);
        // Compares the complete list, so a second warning for the same reading, or one for another
        // line, fails as well.
        EXPECT_EQ(AvvisiLettura(), std::vector<std::string>{c.avviso});
        EXPECT_EQ(Righe(BloccoScritto()).at(kRigaBlocco + c.riga), c.testo);
    }
    AzzeraAvvisiLettura();
}

TEST_F(DatiGenerali, FactorWarningIsInEnglishWhenTheProgramIs) {
    Mod.LinguaInglese = 1;
    AzzeraAvvisiLettura();
    LeggiBlocco(ConRiga(11, "0.000000      2.500000      2.600000"), 20);
    EXPECT_EQ(AvvisiLettura(), std::vector<std::string>{"File stra.geo, line 12: Fc static = 0 outside its physical "
                                                        "range (allowed above 0 up to 100)"});
    AzzeraAvvisiLettura();
    // The language is a global setting, so it is put back for code that runs later. The
    // expectation above does not end the test when it fails, so this line is still reached.
    Mod.LinguaInglese = 0;
}

TEST_F(DatiGenerali, FactorThatIsNoFiniteNumberIsStillRefusedNamingItsLine) {
    // The first text is no number at all; the second is written as one but is too large for single
    // or double precision. Neither leaves a value that could be stored and warned about.
    for (const char* testo : {"abc           2.500000      2.600000", "1e999         2.500000      2.600000"}) {
        SCOPED_TRACE(testo);
        ModelloVuoto();
        AzzeraAvvisiLettura();
        try {
            LeggiBlocco(ConRiga(11, testo), 20);
            ADD_FAILURE() << "no error";
        } catch (const ErroreLettura& e) {
            EXPECT_EQ(e.file(), "stra.geo");
            EXPECT_EQ(e.riga(), 12);
        }
        // A refused value ends the reading with an error and must not be reported a second time as
        // a warning.
        EXPECT_TRUE(AvvisiLettura().empty());
    }
}

TEST_F(DatiGenerali, FactorRangeKeepsEveryRealValueAndTheCarriedCriticalLoadColumn) {
    // Real factors, the range's own bound, and a critical-load column of 0
    // (carried, never divided by) are all taken.
    struct Caso {
        std::size_t riga;
        // The range excludes 0 and includes 100, so the first line tests the upper bound itself
        // and the second a small factor just inside. The third has 0 in column 6 of the static
        // row, the critical load, where zero is allowed.
        const char* testo;
    } casi[] = {
        {43, "1.000000      1.800000      100.000000"},
        {44, "0.010000      1.100000      1.100000"},
        {50, "2.500000      2.500000      0.000000"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        ModelloVuoto();
        EXPECT_NO_THROW(LeggiBlocco(ConRiga(c.riga, c.testo), 20));
    }
    EXPECT_EQ(Imp.SicurezzaPaliTA[0][6], 0.0f);
}
