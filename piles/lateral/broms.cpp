#include "piles/lateral/broms.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <exception>
#include <map>
#include <tuple>

#include "core/checked_math.h"
#include "core/combinations.h"
#include "core/model.h"
#include "core/results.h"
#include "core/settings.h"
#include "piles/capacity/pile_errors.h"
#include "piles/capacity/pile_profile.h"
#include "piles/lateral/mechanisms.h"
#include "piles/lateral/rotation_depth.h"
#include "piles/sections/pile_sections.h"
#include "piles/sections/resisting_moment.h"

namespace vantora {

namespace {

// Moment of the check in simple bending of the section flag, daN cm.
constexpr Single kMomentoProvaFlessione = 10000.0f;
// A manual moment below this counts as not set.
constexpr Single kMomentoManualeMinimo = 1e-6f;

std::uint64_t Bit(double x) { return std::bit_cast<std::uint64_t>(x); }
std::uint32_t Bit(Single x) { return std::bit_cast<std::uint32_t>(x); }

// One element's working state: the lateral context, the section check, the
// resisting moment and its flag (carried from block to block, combination
// to combination, pile to pile), and the results already met.
class CalcoloBromsElemento {
public:
    CalcoloBromsElemento(ContestoBroms& ctx, ContestoSezionePalo& sezione, Long q, Long r, Single z0)
        : ctx_(ctx), sezione_(sezione), q_(q), r_(r), z0_(z0) {}

    double My = 0;
    Integer Flag = 0;

    // The resisting moment of the section under (N, M1): flag and My.
    void AggiornaMomento(Single N, Single M1) {
        const auto chiave = std::make_pair(Bit(N), Bit(M1));
        auto it = momenti_.find(chiave);
        if (it == momenti_.end()) {
            double my = 0;
            const Integer flag = MomentoResistentePalo(sezione_, N, 0.0f, M1, 0, my);
            it = momenti_.emplace(chiave, std::make_pair(flag, my)).first;
        }
        Flag = it->second.first;
        My = it->second.second;
    }

    // Mechanism `id` (the restrained or free one by `vincolata`) with
    // eccentricity e and moment `momento`: limit load and depth.
    CandidatoBroms Meccanismo(bool vincolata, Integer id, Single e, double momento) {
        // The soil mechanics depends on the moment only where it enters the
        // pivot search; the short piles check it against the diagram only.
        const bool momentoNelCalcolo = !(id == 1);
        const auto chiave =
            std::make_tuple(vincolata, id, Bit(e), momentoNelCalcolo ? Bit(momento) : std::uint64_t{0});
        auto it = esiti_.find(chiave);
        if (it == esiti_.end()) {
            EsitoMeccanismo esito;
            if (vincolata) {
                if (id == 1) esito = CalcolaMeccABlockedHead(ctx_, q_, r_, e, z0_);
                else if (id == 2) esito = CalcolaMeccBFreeHead(ctx_, q_, r_, e, z0_, momento);
                else esito = CalcolaMeccBFreeHead2(ctx_, q_, r_, e, z0_, momento);
            } else {
                if (id == 1) esito = CalcolaMeccAFreeHead(ctx_, q_, r_, e, z0_);
                else esito = CalcolaMeccBFreeHead3(ctx_, q_, r_, e, z0_, momento);
            }
            it = esiti_.emplace(chiave, esito).first;
        }
        CandidatoBroms c;
        c.Meccanismo = id;
        ConcludiMeccanismo(it->second, momento, c.CaricoLimite, c.Profondita);
        return c;
    }

private:
    ContestoBroms& ctx_;
    ContestoSezionePalo& sezione_;
    Long q_;
    Long r_;
    Single z0_;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::pair<Integer, double>> momenti_;
    std::map<std::tuple<bool, Integer, std::uint32_t, std::uint64_t>, EsitoMeccanismo> esiti_;
};

}  // namespace

Integer OperatoreMinMaxVec(const std::vector<CandidatoBroms>& lista, Integer gerarchia) {
    try {
        const Long m = static_cast<Long>(lista.size()) - 2;
        auto carico = [&lista](Long j) { return lista.at(static_cast<std::size_t>(j)).CaricoLimite; };
        Long r = 1;
        for (Long j = 1; j <= m; ++j) {
            if (carico(j) > 0) {
                r = j;
                break;
            }
        }
        if (gerarchia == 0) {
            for (Long j = 1; j <= m; ++j)
                if (carico(j) > 0 && carico(j) < carico(r)) r = j;
            (void)carico(r);
            return static_cast<Integer>(r);
        }
        if (gerarchia == 1) {
            if (carico(r) < 0) r = 0;
            return static_cast<Integer>(r);
        }
        return 0;
    } catch (const std::exception& ex) {
        MostraErrorePalo(kTagOperatoreMinMaxVec, ex);
        return 0;
    }
}

void PortanzaTrasversaleBroms(Long i, Long e, Long& stato, Single efficienza) {
    stato = 0;
    try {
        // Profile along the pile, built afresh for the element and left
        // current, with the checkpoint of the single-pile calculations (8: no
        // stratigraphy or one thinner than the tip depth, 7: thinner than the
        // wedge bottom). A stratigraphy that does not exist is reported by the
        // run when it builds the element's profile in its first pass; here the
        // element gets no soil and no result.
        ProfiloPaloLavoro& profilo = ProfiloPaloCorrente();
        stato = profilo.CostruisciProfiloPaloVerifica(e);
        if (stato != 0) return;

        const Elemento& el = Mod.Elementi[e];
        const QuotePalo quote = CalcolaQuotePalo(el, 0);
        ContestoBroms ctx;
        PreparaContestoBroms(ctx, profilo, el.DiametroPalo, el.LunghezzaPalo);
        const Single z0 = quote.Terreno;
        const Long q = profilo.IDTerrenoStratificato(z0, profilo.NumStratiLavoro);
        const Integer sotto = profilo.StratoSottoQuota(quote.Punta);
        const Long r = sotto > 0 ? sotto - 1 : -1;

        const Long n = NumeroPaliElemento(e);

        // Section and resisting moment before the loops. A section in use
        // that cannot be set up is reported once, naming the element. The
        // section of an element whose reinforcement is not in use (state 0)
        // is set up all the same, since the short restrained pile checks
        // its moment, but what it lacks is no error of the run: no message.
        const SezionePalo sez = SezioniPali[i];
        ContestoSezionePalo sezione;
        if (std::string errore; !PreparaSezionePalo(sezione, sez, el.Numero, errore) && sez.Stato > 0)
            MostraErroreSezionePalo(errore);
        CalcoloBromsElemento calcolo(ctx, sezione, q, r, z0);
        if (sez.Stato > 0 && Imp.MomentoUltimoFlessione == 1) {
            double my = 0;
            calcolo.Flag = MomentoResistentePalo(sezione, 0.0f, 0.0f, kMomentoProvaFlessione, 0, my);
            calcolo.My = my;
        }
        if (sez.MomentoManuale > 0 && sez.Stato > 0) calcolo.My = static_cast<double>(sez.MomentoManuale);

        const bool vincolata = el.VincoloTesta != 0;
        const bool sezioneUsabile = sez.Stato > 0 && Mod.ArmatureDefinite == 1;
        const bool aggiorna = sez.MomentoManuale < kMomentoManualeMinimo && Imp.MomentoUltimoFlessione == 0;

        RisultatoPali& ris = Ris.RisultatiPali[i];
        for (Long k = 1; k <= n; ++k) {
            RisultatoPalo& palo = ris.Pali[k];
            for (Long c = 1; c <= el.NumComb; ++c) {
                std::vector<CandidatoBroms> lista;
                lista.push_back({kCaricoBromsImpossibile, 0.0f, -1});

                // Eccentricity of the transverse load above the ground.
                Single ecc = 0;
                if (!vincolata && Imp.EscludiEccentricita != 1) {
                    const Single T = palo.SforzoTrasversale[c];
                    if (T != 0.0f)
                        ecc = ASingolo(std::abs(Dividi(static_cast<double>(palo.MomentoTesta[c]),
                                                       static_cast<double>(T))));
                }

                auto blocco = [&]() {
                    if (aggiorna) calcolo.AggiornaMomento(palo.SforzoAssiale[c], palo.MomentoTesta[c]);
                };
                if (vincolata) {
                    if (Imp.IpotesiPaloCorto == 1) {
                        blocco();
                        lista.push_back(calcolo.Meccanismo(true, 1, ecc, calcolo.My));
                    }
                    if (sezioneUsabile && Imp.IpotesiPaloIntermedio == 1) {
                        blocco();
                        lista.push_back(calcolo.Flag != 0 ? CandidatoBroms{0.0f, 0.0f, 2}
                                                          : calcolo.Meccanismo(true, 2, ecc, calcolo.My));
                    }
                    if (sezioneUsabile && Imp.IpotesiPaloLungo == 1) {
                        blocco();
                        const double doppio = 2.0 * static_cast<double>(ASingolo(calcolo.My));
                        lista.push_back(calcolo.Flag != 0 ? CandidatoBroms{0.0f, 0.0f, 3}
                                                          : calcolo.Meccanismo(true, 3, ecc, doppio));
                    }
                } else {
                    if (sezioneUsabile && Imp.IpotesiPaloCorto == 1) {
                        blocco();
                        lista.push_back(calcolo.Flag != 0 ? CandidatoBroms{kCaricoBromsImpossibile, 0.0f, 1}
                                                          : calcolo.Meccanismo(false, 1, ecc, calcolo.My));
                    }
                    if (sezioneUsabile && Imp.IpotesiPaloLungo == 1) {
                        blocco();
                        lista.push_back(calcolo.Flag != 0 ? CandidatoBroms{kCaricoBromsImpossibile, 0.0f, 3}
                                                          : calcolo.Meccanismo(false, 3, ecc, calcolo.My));
                    }
                }
                lista.push_back({0.0f, 0.0f, 0});

                const Integer scelto = OperatoreMinMaxVec(lista, Imp.GerarchiaIpotesi);
                const CandidatoBroms& g = lista.at(static_cast<std::size_t>(scelto));
                const Single my = ASingolo(calcolo.My);
                palo.MomentoResistente[c] = my;
                palo.MomentoUltimo[c] = my;
                palo.PortataTrasversale[c] =
                    ASingolo(static_cast<double>(g.CaricoLimite) * static_cast<double>(efficienza));
                palo.ProfonditaMeccanismo[c] = g.Profondita;
                palo.MeccanismoRottura[c] = g.Meccanismo;
            }
        }
    } catch (const std::exception& ex) {
        MostraErrorePalo(kTagBroms, ex);
        stato = -1;
    }
}

}  // namespace vantora
