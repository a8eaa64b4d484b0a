#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/platform/messages.h"
#include "shallow/bearing/context.h"
#include "shallow/bearing/wedge.h"

using namespace vantora;

namespace {

Terreno Suolo(Long codice, Long comportamento, Single phi, Single c = 0, Single cu = 0) {
    Terreno t;
    t.Codice = codice;
    t.Nome = "Suolo " + std::to_string(codice);
    t.Comportamento = comportamento;
    t.Gamma = 0.0018f;
    t.GammaSat = 0.002f;
    t.Phi = phi;
    t.C = c;
    t.Cu = cu;
    t.E = 200;
    t.Nu = 0.3f;
    t.RQD = 50;
    return t;
}

struct StratoDato {
    Single spessore;
    Terreno suolo;
};

class Cuneo : public ::testing::Test {
protected:
    void SetUp() override {
        Mod = Modello{};
        ImpostaMessaggi(&registro);
    }
    void TearDown() override { ImpostaMessaggi(nullptr); }

    // Adds stratigraphy `id` with its layers; its archive holds each
    // distinct soil of the layers once (plus the soils of `extra`).
    void Aggiungi(Long id, const std::string& nome, const std::vector<StratoDato>& strati, Single falda = -1,
                  const std::vector<Terreno>& escludi = {}) {
        const Long n = static_cast<Long>(strati.size());
        Mod.Strati.ridimensionaConservando(std::max(id, Mod.Strati.righe()), std::max(n, Mod.Strati.colonne()));
        std::vector<Terreno> archivio;
        for (Long i = 1; i <= n; ++i) {
            Strato s;
            s.Spessore = strati[static_cast<std::size_t>(i - 1)].spessore;
            s.Terreno = strati[static_cast<std::size_t>(i - 1)].suolo;
            s.CodiceTerreno = s.Terreno.Codice;
            Mod.Strati(id, i) = s;
            bool presente = false, escluso = false;
            for (const Terreno& t : archivio) presente = presente || t == s.Terreno;
            for (const Terreno& t : escludi) escluso = escluso || t == s.Terreno;
            if (!presente && !escluso) archivio.push_back(s.Terreno);
        }
        const Long m = static_cast<Long>(archivio.size());
        Mod.TerreniArchivio.ridimensionaConservando(std::max(id, Mod.TerreniArchivio.righe()),
                                                   std::max(m, Mod.TerreniArchivio.colonne()));
        for (Long j = 1; j <= m; ++j) Mod.TerreniArchivio(id, j) = archivio[static_cast<std::size_t>(j - 1)];
        Stratigrafia st;
        st.Id = id;
        st.Nome = nome;
        st.QuotaFalda = falda;
        st.NumStrati = n;
        st.NumTerreni = m;
        Mod.Stratigrafie.ridimensionaConservando(Mod.NumStratigrafie);
        Mod.Stratigrafie[Mod.NumStratigrafie] = st;
        ++Mod.NumStratigrafie;
    }

    ContestoPortanza Elemento(Long id, Single b, Single h, Single d) const {
        ContestoPortanza ctx;
        ctx.IdStratigrafiaLavoro = id;
        ctx.BFondazione = b;
        ctx.HFondazione = h;
        ctx.QuotaFondazione = d;
        for (Long p = 0; p < Mod.NumStratigrafie; ++p) {
            if (Mod.Stratigrafie[p].Id == id) {
                ctx.QuotaFaldaLavoro = Mod.Stratigrafie[p].QuotaFalda;
                ctx.NumStratiLavoro = Mod.Stratigrafie[p].NumStrati;
            }
        }
        return ctx;
    }

    Long NumTerreni(Long id) const {
        for (Long p = 0; p < Mod.NumStratigrafie; ++p)
            if (Mod.Stratigrafie[p].Id == id) return Mod.Stratigrafie[p].NumTerreni;
        return 0;
    }

    static std::vector<Single> Spessori(const ContestoPortanza& ctx) {
        std::vector<Single> v;
        for (Long i = 1; i <= ctx.NumStratiLavoro; ++i) v.push_back(ctx.StratiFondazione[static_cast<std::size_t>(i)].Spessore);
        return v;
    }

    RegistroMessaggi registro;
};

const Terreno kSabbia30 = Suolo(1, 2, 30);
const Terreno kSabbia20 = Suolo(2, 2, 20);
const Terreno kArgilla = Suolo(3, 1, 0, 0, 1);
const Terreno kRoccia = Suolo(4, 3, 30);

}  // namespace

TEST(DividiStratiAQuota, BoundaryInsertion) {
    const struct {
        Single quota;
        Long stato, k, n;
        std::vector<Single> spessori;  // 1..n after the call
    } casi[] = {
        {-5, -1, 0, 2, {100, 200}},
        {0, 0, 1, 2, {100, 200}},
        {100.005f, 0, 2, 2, {100, 200}},           // within 0.01 of a top: that boundary
        {50, 1, 1, 3, {50, 50, 200}},
        {99.995f, 1, 1, 3, {99.995f, 100 - 99.995f, 200}},  // a thin piece below
        {299.995f, 1, 2, 3, {100, 199.995f, 300 - 299.995f}},
        {300, -1, 0, 2, {100, 200}},               // the bottom of the list
        {400, -1, 0, 2, {100, 200}},
    };
    for (const auto& c : casi) {
        std::vector<Single> sp{0, 100, 200};
        Long n = 2, stato = 9, k = 9;
        DividiStratiAQuota(n, c.quota, sp, stato, k);
        EXPECT_EQ(stato, c.stato) << c.quota;
        EXPECT_EQ(k, c.k) << c.quota;
        ASSERT_EQ(n, c.n) << c.quota;
        for (Long i = 1; i <= n; ++i)
            EXPECT_NEAR(sp[static_cast<std::size_t>(i)], c.spessori[static_cast<std::size_t>(i - 1)], 2e-5) << c.quota;
    }
    std::vector<Long> sorgenti{0, 1, 2, 3, 0};
    DuplicaVoceStrato(2, 4, sorgenti);
    EXPECT_EQ(sorgenti, (std::vector<Long>{0, 1, 2, 2, 3}));
}

TEST_F(Cuneo, WedgeDepthOverLayeredSoils) {
    Aggiungi(1, "Sabbia", {{1000, kSabbia30}});
    Aggiungi(2, "Argilla", {{1000, kArgilla}});
    Aggiungi(3, "Due strati", {{50, kSabbia30}, {300, kSabbia20}});
    Aggiungi(4, "Roccia sottile", {{50, kRoccia}, {500, kSabbia30}});
    Aggiungi(5, "Roccia spessa", {{300, kRoccia}, {500, kSabbia30}});
    Aggiungi(6, "Ultimo strato", {{50, kSabbia30}, {60, kSabbia20}});
    Aggiungi(7, "Sabbia su roccia", {{50, kSabbia30}, {500, kRoccia}});
    const struct {
        Long id;
        Single quota;
        double atteso;
    } casi[] = {
        {1, 0, 173.2051},
        {2, 0, 100.0},
        {3, 0, 151.59},   // half-width 100 -> 71.13 at the boundary; 50 + 101.59
        {4, 0, 50.0},     // rock thinner than the wedge ends it at its bottom
        {5, 0, 173.2051}, // inside thicker rock
        {6, 0, 151.59},   // the last layer gives its whole depth
        {7, 0, 50 + 71.132 * std::tan(60 * 0.017453292519943278)},
        {1, 200, 173.2051},
        {3, 30, 20 + (100 - 20 / std::tan(60 * 0.017453292519943278)) * std::tan(55 * 0.017453292519943278)},
    };
    for (const auto& c : casi) {
        EXPECT_NEAR(TensioneAQuota(c.quota, 200, kTagVedoRisultati, c.id, Mod.Stratigrafie[c.id - 1].Nome), c.atteso,
                    0.01)
            << c.id;
    }
    EXPECT_TRUE(registro.messaggi.empty());
}

TEST_F(Cuneo, WorkingListEndsAtTheWedgeBottom) {
    Aggiungi(1, "Due strati", {{50, kSabbia30}, {300, kSabbia20}});
    ContestoPortanza ctx = Elemento(1, 200, 0, 0);
    ASSERT_EQ(StratiCuneoRottura(ctx, 0, 0, NumTerreni(1)), 0);
    ASSERT_EQ(ctx.NumStratiLavoro, 2);
    EXPECT_NEAR(ctx.StratiFondazione[1].Spessore, 50, 1e-4);
    EXPECT_NEAR(ctx.StratiFondazione[2].Spessore, 101.59, 0.01);
    EXPECT_EQ(ctx.NumStratiFuoriBase, 2);
    const StratoFondazione& s = ctx.StratiFondazione[1];
    EXPECT_EQ(s.Comportamento, 2);
    EXPECT_FLOAT_EQ(s.Gamma, 1800);
    EXPECT_FLOAT_EQ(s.GammaSat, 2000);
    EXPECT_EQ(s.Phi, 30.0f);
    EXPECT_EQ(s.InFalda, -1);
    EXPECT_EQ(s.E, 200.0f);
    EXPECT_EQ(s.RQD, 50.0f);
    EXPECT_EQ(ctx.StratiFondazione[2].Phi, 20.0f);
}

TEST_F(Cuneo, BaseAndFootingBoundaries) {
    // Layers of 100 cm of sand over sand; B = 100: wedge 50 tan 60 = 86.60.
    const Terreno sabbiaB = Suolo(5, 2, 30, 0.01f);
    Aggiungi(1, "Sabbie", {{100, kSabbia30}, {400, sabbiaB}});
    const struct {
        Single h, d;
        std::vector<Single> spessori;
        Long fuoriBase;
    } casi[] = {
        {0, 100.005f, {100, 86.6075f}, 2},  // within 0.01 of the boundary: no cut
        {0, 99.995f, {99.995f, 0.005f, 86.6025f - 0.005f}, 2},  // thin piece under the base
        {70, 150, {80, 20, 50, 86.6025f}, 3},  // cut at the top of the footing and at the base
        {200, 150, {100, 50, 86.6025f}, 2},    // footing top above the surface: no cut there
    };
    for (const auto& c : casi) {
        ContestoPortanza ctx = Elemento(1, 100, c.h, c.d);
        ASSERT_EQ(StratiCuneoRottura(ctx, 0, 0, NumTerreni(1)), 0) << c.d;
        const std::vector<Single> sp = Spessori(ctx);
        ASSERT_EQ(sp.size(), c.spessori.size()) << c.d;
        for (std::size_t i = 0; i < sp.size(); ++i) EXPECT_NEAR(sp[i], c.spessori[i], 2e-3) << c.d << " " << i;
        EXPECT_EQ(ctx.NumStratiFuoriBase, c.fuoriBase) << c.d;
    }
    // The thin piece keeps the soil of the layer it was cut from.
    ContestoPortanza ctx = Elemento(1, 100, 0, 99.995f);
    ASSERT_EQ(StratiCuneoRottura(ctx, 0, 0, NumTerreni(1)), 0);
    EXPECT_EQ(ctx.StratiFondazione[2].C, 0.0f);
    EXPECT_EQ(ctx.StratiFondazione[3].C, 0.01f);
}

TEST_F(Cuneo, StratigraphyBottomCodes) {
    Aggiungi(1, "Argilla 150", {{150, kArgilla}});
    Aggiungi(2, "Argilla 140", {{140, kArgilla}});
    const struct {
        Long id;
        Single d;
        Long codice;
        Long strati;
    } casi[] = {
        {1, 150, 8, 0},   // base at the bottom
        {1, 200, 8, 0},   // base below it
        {1, 100, 0, 2},   // wedge bottom exactly at the bottom: accepted, whole list
        {2, 100, 7, 0},   // wedge beyond the bottom
    };
    for (const auto& c : casi) {
        ContestoPortanza ctx = Elemento(c.id, 100, 0, c.d);
        ctx.StratiFondazione.assign(4, StratoFondazione{});
        const Long numIniziale = ctx.NumStratiLavoro;
        EXPECT_EQ(StratiCuneoRottura(ctx, 0, 0, NumTerreni(c.id)), c.codice) << c.id << "/" << c.d;
        if (c.codice == 0) {
            EXPECT_EQ(ctx.NumStratiLavoro, c.strati);
            EXPECT_NEAR(Spessori(ctx).back(), 50, 1e-4);
        } else {
            EXPECT_EQ(ctx.StratiFondazione.size(), 4u);  // the list is left as it was
            EXPECT_EQ(ctx.NumStratiLavoro, numIniziale);
        }
    }
}

TEST_F(Cuneo, WaterTable) {
    // Three sand layers, B = 400: the wedge ends at 346.41, inside the third.
    const std::vector<StratoDato> strati{{100, kSabbia30}, {100, Suolo(6, 2, 30, 0.02f)}, {300, Suolo(7, 2, 30, 0.03f)}};
    const struct {
        Single falda;
        std::vector<Integer> inFalda;
    } casi[] = {
        {100, {-1, 1, 1}},        // on a boundary: cuts nothing
        {150, {-1, -1, 1, 1}},    // inside layer 2: cut
        {346.41f, {-1, -1, -1, 1}},  // just above the wedge bottom: a thin piece
        {400, {-1, -1, -1}},      // below the wedge bottom: none
        {-1, {-1, -1, -1}},       // no water table
        {-5, {1, 1, 1}},          // any other negative level: every layer
        {0, {1, 1, 1}},
    };
    for (const auto& c : casi) {
        Mod = Modello{};
        Aggiungi(1, "Sabbie", strati, c.falda);
        ContestoPortanza ctx = Elemento(1, 400, 0, 0);
        ASSERT_EQ(StratiCuneoRottura(ctx, 0, 0, NumTerreni(1)), 0) << c.falda;
        ASSERT_EQ(ctx.NumStratiLavoro, static_cast<Long>(c.inFalda.size())) << c.falda;
        for (Long i = 1; i <= ctx.NumStratiLavoro; ++i)
            EXPECT_EQ(ctx.StratiFondazione[static_cast<std::size_t>(i)].InFalda, c.inFalda[static_cast<std::size_t>(i - 1)])
                << c.falda << " strato " << i;
        // Base at 0: every layer of the list, the pieces the water table cut
        // included, lies below it.
        EXPECT_EQ(ctx.NumStratiFuoriBase, ctx.NumStratiLavoro) << c.falda;
    }
}

TEST_F(Cuneo, DesignStrengthWithTheM2Factors) {
    Aggiungi(1, "Misto", {{1000, Suolo(1, 2, 30, 0.1f, 0.7f)}});
    const struct {
        Long sismico, fattori;
        double phi, c, cu;
    } casi[] = {
        {0, 0, 30, 0.1, 0.7},
        {1, 0, 30, 0.1, 0.7},
        {0, 1, 24.79, 0.08, 0.5},
        {2, 1, 24.79, 0.08, 0.5},
        {1, 1, 21.05, 0.05, 0.35},
    };
    for (const auto& c : casi) {
        ContestoPortanza ctx = Elemento(1, 200, 0, 0);
        ctx.Imp.M2TanFiStatico = 1.25f;
        ctx.Imp.M2CStatico = 1.25f;
        ctx.Imp.M2CuStatico = 1.4f;
        ctx.Imp.M2TanFiSismico = 1.5f;
        ctx.Imp.M2CSismico = 2.0f;
        ctx.Imp.M2CuSismico = 2.0f;
        ASSERT_EQ(StratiCuneoRottura(ctx, c.sismico, c.fattori, NumTerreni(1)), 0);
        const StratoFondazione& s = ctx.StratiFondazione[1];
        EXPECT_NEAR(s.Phi, c.phi, 0.005) << c.sismico << "/" << c.fattori;
        EXPECT_NEAR(s.C, c.c, 1e-6) << c.sismico << "/" << c.fattori;
        EXPECT_NEAR(s.Cu, c.cu, 1e-6) << c.sismico << "/" << c.fattori;
        // The wedge walks with the archive angle.
        EXPECT_NEAR(s.Spessore, 173.2051, 1e-3);
    }
}

TEST_F(Cuneo, MoreThanAHundredLayers) {
    // 300 layers of 1 cm of the same sand: the list is not limited to 100
    // layers, and the wedge is the one of a single thick layer.
    std::vector<StratoDato> strati(300, StratoDato{1, kSabbia30});
    Aggiungi(1, "Lamine", strati, 50);
    ContestoPortanza ctx = Elemento(1, 300, 20, 40);
    ASSERT_EQ(StratiCuneoRottura(ctx, 0, 0, NumTerreni(1)), 0);
    const double cuneo = 150 * std::tan(60 * 0.017453292519943278);
    EXPECT_EQ(ctx.NumStratiLavoro, static_cast<Long>(std::ceil(40 + cuneo)));
    double totale = 0;
    for (Single s : Spessori(ctx)) totale += s;
    EXPECT_NEAR(totale, 40 + cuneo, 0.01);
    EXPECT_EQ(ctx.StratiFondazione[50].InFalda, -1);
    EXPECT_EQ(ctx.StratiFondazione[51].InFalda, 1);
    EXPECT_NEAR(TensioneAQuota(40, 300, kTagVedoRisultati, 1, "Lamine"), cuneo, 0.01);
}

TEST_F(Cuneo, SoilNotInTheArchive) {
    Mod.Elementi.ridimensiona(1);
    Mod.NumElementi = 1;
    Mod.Elementi[1].Nome = "  Trave 7";
    const Terreno orfano = Suolo(9, 2, 30);
    // Above the base: its weight would be lost, the element is refused.
    Aggiungi(1, "Con orfano", {{100, orfano}, {500, kSabbia30}}, -1, {orfano});
    ContestoPortanza ctx = Elemento(1, 100, 50, 100);
    ctx.Elemento = 1;
    EXPECT_EQ(StratiCuneoRottura(ctx, 0, 0, NumTerreni(1)), kCodiceTerrenoMancante);
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo,
              "Elemento Trave 7: il terreno dello strato 1 della stratigrafia Con orfano non è tra i terreni della "
              "stratigrafia!");
    EXPECT_EQ(registro.messaggi[0].titolo, "Attenzione!");
    EXPECT_EQ(registro.messaggi[0].icona, Icona::Avviso);

    // Under the base the list is built: the empty soil (behaviour 0, phi 0)
    // is refused by the element calculation's own friction-angle check.
    Aggiungi(2, "Orfano sotto", {{100, kSabbia30}, {500, orfano}}, -1, {orfano});
    ContestoPortanza sotto = Elemento(2, 100, 50, 100);
    ASSERT_EQ(StratiCuneoRottura(sotto, 0, 0, NumTerreni(2)), 0);
    EXPECT_EQ(sotto.StratiFondazione[static_cast<std::size_t>(sotto.NumStratiLavoro)].Comportamento, 0);
    EXPECT_EQ(registro.messaggi.size(), 1u);

    // The wedge under a level meets it: 0 and a warning, whatever the tag.
    Mod.LinguaInglese = 1;
    EXPECT_EQ(TensioneAQuota(100, 100, kTagVedoRisultati, 2, "Orfano sotto"), 0.0f);
    ASSERT_EQ(registro.messaggi.size(), 2u);
    EXPECT_EQ(registro.messaggi[1].testo,
              "the soil of layer 2 of stratigraphy Orfano sotto is not in the soils of the stratigraphy!");
    EXPECT_EQ(registro.messaggi[1].titolo, "Warning!");
}

TEST_F(Cuneo, TensioneAQuotaBelowTheStratigraphy) {
    Aggiungi(1, "Sabbia", {{300, kSabbia30}});
    StatoTensioneAQuota stato;
    EXPECT_EQ(TensioneAQuota(300, 100, kTagVedoRisultati, 1, "Sabbia", &stato), 0.0f);
    EXPECT_TRUE(registro.messaggi.empty());
    EXPECT_EQ(stato.NumStratiLavoro, 1);
    EXPECT_EQ(TensioneAQuota(350, 100, "Pali", 1, "Sabbia"), 0.0f);
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo, "Quota della fondazione oltre lo spessore della stratigrafia!");
    EXPECT_EQ(registro.messaggi[0].titolo, "Attenzione!");
    EXPECT_EQ(registro.messaggi[0].icona, Icona::Avviso);
    Mod.LinguaInglese = 1;
    EXPECT_EQ(TensioneAQuota(350, 100, "Pali", 1, "Sabbia"), 0.0f);
    ASSERT_EQ(registro.messaggi.size(), 2u);
    EXPECT_EQ(registro.messaggi[1].testo, "Foundation quote beyond the thickness of the stratigraphy!");
    EXPECT_EQ(registro.messaggi[1].titolo, "Warning!");
}

TEST_F(Cuneo, TensioneAQuotaChoosesTheStratigraphy) {
    Aggiungi(3, "Sabbia", {{1000, kSabbia30}}, 120);
    Aggiungi(5, "Argilla", {{1000, kArgilla}});
    Mod.StratigrafiaCorrente = 1;
    StatoTensioneAQuota stato;
    const struct {
        Long id;
        std::string nome;
        double atteso;
        Long idLavoro;
    } casi[] = {
        {3, "Sabbia", 173.2051, 3},
        {3, Mod.Stratigrafie[0].Nome, 173.2051, 3},  // the stored 40-character field
        {3, "Vecchio nome", 173.2051, 3},            // stale name: the stratigraphy of the id
        {5, "", 100, 5},                             // no name: the current one
        {0, "Sabbia", 100, 5},                       // no id: the current one
    };
    for (const auto& c : casi) {
        EXPECT_NEAR(TensioneAQuota(100, 200, kTagVedoRisultati, c.id, c.nome, &stato), c.atteso, 1e-3) << c.nome;
        EXPECT_EQ(stato.IdStratigrafiaLavoro, c.idLavoro) << c.nome;
        EXPECT_EQ(stato.NumStratiLavoro, 2) << c.nome;  // cut at the level
    }
    EXPECT_EQ(stato.QuotaFaldaLavoro, -1.0f);
    TensioneAQuota(100, 200, kTagVedoRisultati, 3, "Sabbia", &stato);
    EXPECT_EQ(stato.QuotaFaldaLavoro, 120.0f);
    // An id no stratigraphy has: an empty stratigraphy.
    EXPECT_EQ(TensioneAQuota(100, 200, kTagVedoRisultati, 8, "Sabbia"), 0.0f);
    EXPECT_TRUE(registro.messaggi.empty());
    EXPECT_EQ(TensioneAQuota(100, 200, "Info", 8, "Sabbia"), 0.0f);
    EXPECT_EQ(registro.messaggi.size(), 1u);
}

TEST_F(Cuneo, ListsComputedOncePerElementAndFlagPair) {
    Aggiungi(1, "Sabbia su roccia", {{50, kSabbia30}, {500, kRoccia}}, 30);
    ContestoPortanza base = Elemento(1, 200, 0, 0);
    ListeStratiLavoro liste;
    const struct {
        Long sismico, fattori;
        std::size_t numero;
    } casi[] = {{0, 0, 1}, {1, 0, 1}, {0, 1, 2}, {1, 1, 3}, {2, 1, 3}, {0, 0, 3}, {1, 1, 3}};
    // One context reused over the combinations of the element, as the
    // element calculation does: it sets the stratigraphy's layer count, asks
    // for the list, and may cut the count at a rock layer afterwards.
    ContestoPortanza lavoro = base;
    for (const auto& c : casi) {
        ContestoPortanza fresco = base;
        ASSERT_EQ(StratiCuneoRottura(fresco, c.sismico, c.fattori, NumTerreni(1)), 0);
        lavoro.NumStratiLavoro = base.NumStratiLavoro;
        ASSERT_EQ(liste.StratiCuneoRottura(lavoro, 1, c.sismico, c.fattori, NumTerreni(1)), 0);
        EXPECT_EQ(lavoro.NumStratiLavoro, fresco.NumStratiLavoro);
        EXPECT_EQ(lavoro.NumStratiFuoriBase, fresco.NumStratiFuoriBase);
        EXPECT_EQ(lavoro.StratiFondazione, fresco.StratiFondazione);
        EXPECT_EQ(liste.Numero(), c.numero);
        lavoro.NumStratiLavoro = 2;  // cut at the rock layer
        lavoro.StratiFondazione[1].Spessore = -1;  // a stray change to the context's copy
    }
    // An element whose list fails: the code every time, its message once.
    Mod.Elementi.ridimensiona(2);
    const Terreno orfano = Suolo(9, 2, 30);
    Aggiungi(2, "Con orfano", {{100, orfano}, {500, kSabbia30}}, -1, {orfano});
    ContestoPortanza ctx = Elemento(2, 100, 0, 100);
    EXPECT_EQ(liste.StratiCuneoRottura(ctx, 2, 0, 0, NumTerreni(2)), kCodiceTerrenoMancante);
    EXPECT_EQ(liste.StratiCuneoRottura(ctx, 2, 0, 0, NumTerreni(2)), kCodiceTerrenoMancante);
    EXPECT_EQ(registro.messaggi.size(), 1u);
    liste.Svuota();
    EXPECT_EQ(liste.Numero(), 0u);
}
