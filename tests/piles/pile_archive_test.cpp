/*
 * Checks the archive in which elements with equal piles share one record. An element is copied
 * into a record, compared with the stored ones within a tolerance, and AssegnaPaloArchivio writes
 * the index of the first match, or of a newly added record, back into the element. The model, the
 * archive and its count are globals, so the fixture empties them before each test. The cases cover
 * the comparison, the copy with its overflow traps, sharing, a full archive and invalid element
 * indices.
 */
#include "piles/capacity/pile_archive.h"

#include <gtest/gtest.h>

#include <string>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/platform/messages.h"

using namespace vantora;

namespace {

// The main dimensions are nonzero and differ from one another, so a copy that mixes up two fields
// shows. Tests change one field at a time from this pile.
Elemento PaloBase() {
    Elemento e;
    e.Tipo = Testo10("PAL");
    e.QuotaBase = 150;
    e.H = 80;
    e.TrattoSvettante = 0;
    e.DiametroPalo = 60;
    e.LunghezzaPalo = 1200;
    e.DiametroBulbo = 0;
    e.LunghezzaBulbo = 0;
    e.EPalo = 300000;
    e.PesoPalo = 0.0025f;
    e.TipoPalo = 2;
    e.Strat.Id = 4;
    return e;
}

class ArchivioPaliTest : public ::testing::Test {
protected:
    void SetUp() override {
        Mod = Modello{};
        SvuotaArchivioPali();
        ImpostaMessaggi(&registro);
    }
    // The message sink points at a member of the fixture, so it must be detached before the
    // fixture is destroyed.
    void TearDown() override { ImpostaMessaggi(nullptr); }

    // Elements 1..n of the model.
    void Elementi(const std::vector<Elemento>& elementi) {
        Mod.Elementi.ridimensiona(static_cast<Long>(elementi.size()));
        Mod.NumElementi = static_cast<Long>(elementi.size());
        for (std::size_t i = 0; i < elementi.size(); ++i) {
            // The model counts elements from 1 and the vector from 0, hence the shift. Numero is
            // then overwritten: element 502 becomes pile 1502.
            Mod.Elementi[static_cast<Long>(i) + 1] = elementi[i];
            // The user's numbers differ from the indices.
            Mod.Elementi[static_cast<Long>(i) + 1].Numero = 1001 + static_cast<Long>(i);
        }
    }

    RegistroMessaggi registro;
};

}  // namespace

TEST_F(ArchivioPaliTest, EveryComparedFieldSeparatesTwoPiles) {
    const Elemento base = PaloBase();
    EXPECT_TRUE(ControlloPaloElemento(CopiaPaloElemento(base), base));
    struct Caso {
        const char* campo;
        void (*cambia)(Elemento&, Single);
    } casi[] = {
        {"QuotaBase", [](Elemento& e, Single d) { e.QuotaBase += d; }},
        {"H", [](Elemento& e, Single d) { e.H += d; }},
        {"TrattoSvettante", [](Elemento& e, Single d) { e.TrattoSvettante += d; }},
        {"LunghezzaPalo", [](Elemento& e, Single d) { e.LunghezzaPalo += d; }},
        {"DiametroPalo", [](Elemento& e, Single d) { e.DiametroPalo += d; }},
        {"DiametroBulbo", [](Elemento& e, Single d) { e.DiametroBulbo += d; }},
        {"LunghezzaBulbo", [](Elemento& e, Single d) { e.LunghezzaBulbo += d; }},
        {"EPalo (small value)", [](Elemento& e, Single d) {
             // At 300000 neighbouring Single values are about 0.03 apart, so adding 0.01 would
             // change nothing. Starting from 10 makes both steps visible.
             e.EPalo = 10;
             e.EPalo += d;
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.campo);
        // The two steps bracket the tolerance: a difference of 0.0005 must still count as equal
        // and one of 0.01 as different.
        Elemento vicino = base, lontano = base;
        c.cambia(vicino, 0.0005f);
        c.cambia(lontano, 0.01f);
        PaloArchivio r = CopiaPaloElemento(base);
        // The lambda resets the element's modulus to 10 before adding the step, so the record
        // needs the same base. Searching with rfind from position 0 tests for a prefix.
        if (std::string(c.campo).rfind("EPalo", 0) == 0) r.EPalo = 10;
        EXPECT_TRUE(ControlloPaloElemento(r, vicino));
        EXPECT_FALSE(ControlloPaloElemento(r, lontano));
    }
    Elemento e = base;
    e.TipoPalo = 1;
    EXPECT_FALSE(ControlloPaloElemento(CopiaPaloElemento(base), e));
    e = base;
    e.Strat.Id = 5;
    EXPECT_FALSE(ControlloPaloElemento(CopiaPaloElemento(base), e));
    // The unit weight is copied but not compared.
    e = base;
    e.PesoPalo = 0.0019f;
    EXPECT_TRUE(ControlloPaloElemento(CopiaPaloElemento(base), e));
}

TEST_F(ArchivioPaliTest, CopyFillsTheRecordAndTrapsNarrowing) {
    const Elemento base = PaloBase();
    PaloArchivio r = CopiaPaloElemento(base);
    EXPECT_EQ(r.QuotaTesta, 150.0f);
    EXPECT_EQ(r.H, 80.0f);
    EXPECT_EQ(r.DiametroPalo, 60.0f);
    EXPECT_EQ(r.LunghezzaPalo, 1200.0f);
    EXPECT_EQ(r.EPalo, 300000.0f);
    EXPECT_EQ(r.TipoPalo, 2);
    EXPECT_EQ(r.IdStratigrafia, 4);
    EXPECT_EQ(r.PesoPalo, 0.0025f);
    EXPECT_EQ(r.Riserva1 + r.Riserva2 + r.Riserva3, 0.0f);
    EXPECT_TRUE(registro.messaggi.empty());

    // A stratigraphy id beyond 16 bits: the fields from it on stay 0.
    Elemento e = base;
    // 40000 does not fit a signed 16-bit field. The trapped conversion ends the copy there, so the
    // type and modulus are already in place while the weight, copied later, is not.
    e.Strat.Id = 40000;
    r = CopiaPaloElemento(e);
    EXPECT_EQ(r.TipoPalo, 2);
    EXPECT_EQ(r.EPalo, 300000.0f);
    EXPECT_EQ(r.IdStratigrafia, 0);
    EXPECT_EQ(r.PesoPalo, 0.0f);
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo, TestoErroreCalcolo("Error Copia Palo Elemento - ", 6));
    EXPECT_EQ(registro.messaggi[0].icona, Icona::Avviso);

    // A pile type beyond 16 bits: type, modulus, id and weight stay 0.
    e = base;
    // The type is copied before the modulus, id and weight, so failing here loses all four, while
    // the diameter is already stored.
    e.TipoPalo = 70000;
    r = CopiaPaloElemento(e);
    EXPECT_EQ(r.TipoPalo, 0);
    EXPECT_EQ(r.EPalo, 0.0f);
    EXPECT_EQ(r.IdStratigrafia, 0);
    EXPECT_EQ(r.DiametroPalo, 60.0f);
}

TEST_F(ArchivioPaliTest, ElementsShareTheFirstEqualRecord) {
    const Elemento a = PaloBase();
    Elemento b = a;
    b.QuotaBase = 200;  // differs in the head depth only
    Elemento c = b;
    c.PesoPalo = 0.002f;  // equal to b but for the unit weight
    Elemento d = a;
    d.LunghezzaPalo += 0.01f;
    // Expected records: a opens 0, b opens 1, c falls on 1 because weight is not compared, d is
    // 0.01 longer and opens 2, and the last element returns to 0.
    Elementi({a, b, c, d, a});

    struct Passo {
        Long elemento;
        bool nuovo;
        Integer indice;
    } passi[] = {{1, true, 0}, {2, true, 1}, {3, false, 1}, {4, true, 2}, {5, false, 0}};
    for (const Passo& p : passi) {
        SCOPED_TRACE(p.elemento);
        // Starting from the opposite of the expected value proves that the call writes the flag in
        // both cases.
        bool nuovo = !p.nuovo;
        ASSERT_TRUE(AssegnaPaloArchivio(p.elemento, nuovo).ok);
        EXPECT_EQ(nuovo, p.nuovo);
        EXPECT_EQ(Mod.Elementi[p.elemento].IndiceArchivioPali, p.indice);
    }
    EXPECT_EQ(NumPaliArchivio, 3);
    EXPECT_EQ(ArchivioPali[1].PesoPalo, b.PesoPalo);  // the first one met keeps its weight
    EXPECT_EQ(ArchivioPali[1].QuotaTesta, 200.0f);

    SvuotaArchivioPali();
    EXPECT_EQ(NumPaliArchivio, 0);
    // The upper index stays 500 after emptying, so the archive keeps its 501 slots, numbered 0 to
    // 500.
    EXPECT_EQ(ArchivioPali.limite(), 500);
    EXPECT_EQ(ArchivioPali[1], PaloArchivio{});
    // Not found is -1 because 0 is a valid record index.
    EXPECT_EQ(CercaPaloArchivio(a), -1);
}

TEST_F(ArchivioPaliTest, AFullArchiveStopsWithoutWritingPastItsEnd) {
    std::vector<Elemento> elementi;
    for (int i = 0; i < 503; ++i) {
        Elemento e = PaloBase();
        // Lengths one unit apart are far beyond the tolerance, so each of the 503 piles needs a
        // record of its own.
        e.LunghezzaPalo = 1000 + static_cast<Single>(i);
        elementi.push_back(e);
    }
    // This is element 504, equal to element 11, whose record is number 10.
    elementi.push_back(elementi[10]);  // an equal pile still finds its record
    Elementi(elementi);
    bool nuovo = false;
    for (Long e = 1; e <= 501; ++e) ASSERT_TRUE(AssegnaPaloArchivio(e, nuovo).ok) << e;
    EXPECT_EQ(NumPaliArchivio, 501);
    EXPECT_EQ(Mod.Elementi[501].IndiceArchivioPali, 500);

    // 77 is a marker: a refused assignment must leave the element's index as it was.
    Mod.Elementi[502].IndiceArchivioPali = 77;
    const Esito esito = AssegnaPaloArchivio(502, nuovo);
    EXPECT_FALSE(esito.ok);
    EXPECT_FALSE(nuovo);
    EXPECT_NE(esito.messaggio.find("501"), std::string::npos);
    EXPECT_NE(esito.messaggio.find("Palo n. 1502"), std::string::npos);
    EXPECT_EQ(NumPaliArchivio, 501);
    EXPECT_EQ(Mod.Elementi[502].IndiceArchivioPali, 77);
    EXPECT_EQ(ArchivioPali.limite(), 500);

    // The search comes before the check for space, so a full archive still serves piles it already
    // holds.
    ASSERT_TRUE(AssegnaPaloArchivio(504, nuovo).ok);
    EXPECT_FALSE(nuovo);
    EXPECT_EQ(Mod.Elementi[504].IndiceArchivioPali, 10);

    // The stop names the element as the user numbers it; the log's RTF and
    // the plain text say the same.
    const std::string testo = TestoArchivioPaliPieno(502);
    EXPECT_EQ(testo.rfind("Errore! Calcolo interrotto.\\par Palo n. 1502, ", 0), 0u);
    EXPECT_NE(testo.find("pi\\'f9 di 501 pali diversi"), std::string::npos);  // RTF escape of the accent
    EXPECT_EQ(TestoArchivioPaliPienoSemplice(502).rfind("Errore! Calcolo interrotto.\nPalo n. 1502, ", 0), 0u);
    // Both texts must stay in step: converting the plain one has to give exactly the RTF one.
    EXPECT_EQ(TestoArrestoRTF(TestoArchivioPaliPienoSemplice(502)), testo);
    // The language is part of the model, which SetUp resets, so this switch does not reach other
    // tests.
    Mod.LinguaInglese = 1;
    EXPECT_EQ(TestoArchivioPaliPieno(502).rfind("Error! Calculation stopped.\\par Pile n. 1502, ", 0), 0u);
    EXPECT_NE(AssegnaPaloArchivio(502, nuovo).messaggio.find("more than 501"), std::string::npos);
}

TEST_F(ArchivioPaliTest, AnElementOutsideTheTableIsAnError) {
    // With a single element the valid range is 1 to 1, so 0 and 2 are the nearest invalid indices.
    Elementi({PaloBase()});
    bool nuovo = true;
    EXPECT_FALSE(AssegnaPaloArchivio(0, nuovo).ok);
    EXPECT_FALSE(AssegnaPaloArchivio(2, nuovo).ok);
    EXPECT_FALSE(nuovo);
    EXPECT_EQ(NumPaliArchivio, 0);
}
