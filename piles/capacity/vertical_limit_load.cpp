#include "piles/capacity/vertical_limit_load.h"

#include <cmath>
#include <exception>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/numeric.h"
#include "core/settings.h"
#include "piles/capacity/pile_errors.h"
#include "piles/capacity/tip_factors.h"

namespace vantora {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kPiQuarti = 0.7853981633974475;

struct UltimaChiamata {
    Single PortataUnitariaPunta = 0;
    Long Elemento = 0;
    Single Diametro = 0;
    Single DiametroBulbo = 0;
    Long StratoPunta = 0;
};

UltimaChiamata& Ultima() {
    thread_local UltimaChiamata u;
    return u;
}

// Friction of a layer without the trap: throws on a failed operation.
Single AttritoStrato(const ProfiloPaloLavoro& profilo, Long i, Single p) {
    const StratoPalo& st = profilo.Strati[i];
    const Single t = st.QuotaInferiore - st.QuotaSuperiore;
    const double sigma =
        (profilo.DefineLitostaticTension(st.QuotaInferiore) + profilo.DefineLitostaticTension(st.QuotaSuperiore)) / 2.0;
    const Terreno& s = st.Strato.Terreno;
    const double phi = static_cast<double>(s.Phi) * kRadianteGrado;
    double f = 0;
    if (s.Comportamento == 1)
        f = static_cast<double>(s.Alfa) * static_cast<double>(s.Cu);
    else
        f = (1.0 - std::sin(phi)) * sigma * Tangente(phi) + static_cast<double>(s.Alfa) * static_cast<double>(s.C);
    return ASingolo(static_cast<double>(t) * (static_cast<double>(p) * f));
}

Single AttritoBulbo(const ProfiloPaloLavoro& profilo, Long i, Single pb, Long e) {
    const StratoPalo& st = profilo.Strati[i];
    const Single t = st.QuotaInferiore - st.QuotaSuperiore;
    const Terreno& s = st.Strato.Terreno;
    const double phi = static_cast<double>(s.Phi) * kRadianteGrado;
    double f = 0;
    if (s.Comportamento == 1) {
        const double x = static_cast<double>(s.Cu) * 0.1 * 10.0;  // limit pressure, MPa
        f = 10.0 * ResistenzaBulboIniettato(x, Mod.Elementi[e].TipoIniezione);
    } else {
        const double tg = Tangente(kPiQuarti + phi / 2.0);
        const double kp = tg * tg;
        const double rk = Radice(kp);
        const double c2 = 2.0 * static_cast<double>(s.C) * rk;
        // Effective stresses held in single precision.
        const Single sigmaSup = static_cast<Single>(profilo.DefineLitostaticTension(st.QuotaSuperiore));
        const Single sigmaInf = static_cast<Single>(profilo.DefineLitostaticTension(st.QuotaInferiore));
        const double sup = kp * static_cast<double>(sigmaSup) + c2;
        const double inf = kp * static_cast<double>(sigmaInf) + c2;
        f = ((sup + inf) / 2.0) / 10.0;
    }
    return ASingolo(static_cast<double>(t) * (static_cast<double>(pb) * f));
}

// A layer's contribution under the trap: the message is shown and the layer
// adds nothing.
template <class F>
Single Contributo(F&& calcolo, Integer& errori) {
    try {
        return calcolo();
    } catch (const std::exception& ex) {
        MostraErrorePalo(kTagAttritoLaterale, ex);
        ++errori;
        return 0.0f;
    }
}

}  // namespace

double ResistenzaBulboIniettato(double pl, Long iniezione) {
    if (iniezione == 2) return pl < 0.5 ? 0.0665 * pl / 0.5 : 0.067 * pl + 0.033;
    return pl < 0.5 ? 0.1375 * pl / 0.5 : 0.085 * pl + 0.095;
}

Single AttritoLateraleStrato(const ProfiloPaloLavoro& profilo, Long i, Single p) {
    try {
        return AttritoStrato(profilo, i, p);
    } catch (const std::exception& ex) {
        MostraErrorePalo(kTagAttritoLaterale, ex);
        return -1.0f;
    }
}

Single AttritoLateraleBulbo(const ProfiloPaloLavoro& profilo, Long i, Single pb, Long e) {
    try {
        return AttritoBulbo(profilo, i, pb, e);
    } catch (const std::exception& ex) {
        MostraErrorePalo(kTagAttritoLaterale, ex);
        return -1.0f;
    }
}

PortanzaVerticale CalcolaPortanzaVerticale(ProfiloPaloLavoro& profilo, Long e, Single D, Single Db) {
    PortanzaVerticale r;
    const Single p = static_cast<Single>(kPi * static_cast<double>(D));
    r.Stato = profilo.CostruisciProfiloPaloVerifica(e);
    if (r.Stato != 0) return r;

    const Elemento& el = Mod.Elementi[e];
    const QuotePalo q = CalcolaQuotePalo(el, 0);
    const bool micropalo = el.TipoPalo == 3;
    const Long opzione = micropalo ? Imp.OpzioneAssialeMicropali : Imp.OpzioneAssialePali;

    // Tip.
    if (opzione != 3) {
        const Integer strato = profilo.StratoSuoloPunta(q.Punta);
        r.StratoPunta = strato;
        DatiPunta dati;
        dati.Suolo = strato >= 1 ? &profilo.Strati[strato].Strato.Terreno : nullptr;
        dati.Quota = q.Punta;
        dati.TipoPalo = el.TipoPalo;
        dati.LunghezzaPalo = el.LunghezzaPalo;
        dati.DiametroPalo = D;
        FattoriPortanzaPunta(dati, [&profilo](Single z) { return profilo.DefineLitostaticTension(z); }, r.FiPunta,
                             r.Nq, r.Nc, r.Stato);
        r.SigmaPunta = static_cast<Single>(profilo.DefineLitostaticTension(q.Punta));
        if (dati.Suolo != nullptr) r.CoesionePunta = dati.Suolo->Comportamento == 1 ? dati.Suolo->Cu : dati.Suolo->C;
        const Single base = D >= Db ? D : Db;
        try {
            r.PortataUnitaria = ASingolo(static_cast<double>(r.CoesionePunta) * r.Nc +
                                         static_cast<double>(r.SigmaPunta) * r.Nq);
            r.Qp = ASingolo(static_cast<double>(base) * static_cast<double>(base) *
                            (static_cast<double>(r.PortataUnitaria) * kPi) / 4.0);
        } catch (const std::exception& ex) {
            // Only absurd data overflow here: the tip carries nothing.
            MostraErrorePalo(kTagPortataPunta, ex);
            r.PortataUnitaria = 0;
            r.Qp = 0;
        }
    }

    // Shaft: layers from the start of soil contact down to the tip.
    const auto fusto = [&](Single da, Single a, auto&& attrito, Single& somma) {
        const Integer i1 = profilo.StratoSottoQuota(da);
        const Integer i2 = profilo.StratoSottoQuota(a);
        if (i1 < 1 || i2 < 1) return;
        for (Integer i = i1; i <= i2 - 1; ++i) {
            const Single ri = Contributo([&] { return attrito(i); }, r.ErroriStrato);
            if (profilo.Strati[i].Strato.Terreno.AttritoNegativo == 0)
                somma = somma + ri;
            else
                r.Qn = r.Qn + ri;
        }
    };
    const auto laterale = [&](Integer i) { return AttritoStrato(profilo, i, p); };
    if (!micropalo && Imp.OpzioneAssialePali != 2) {
        fusto(q.Terreno, q.Punta, laterale, r.Qs);
    } else if (micropalo && Imp.OpzioneAssialeMicropali != 2) {
        if (el.TipoIniezione == 1) {
            fusto(q.Terreno, q.Punta, laterale, r.Qs);
        } else if (el.TipoIniezione == 2 || el.TipoIniezione == 3) {
            const Single pb = static_cast<Single>(kPi * static_cast<double>(Db));
            fusto(q.Terreno, q.Bulbo, laterale, r.Qs);
            fusto(q.Bulbo, q.Punta, [&](Integer i) { return AttritoBulbo(profilo, i, pb, e); }, r.Qb);
        }
    }
    return r;
}

void PortanzaVerticalePalo(Long e, Single D, Single Db, Long& stato, double& nq, Single& sigmaPunta, double& nc,
                           Single& fiPunta, Single& coesionePunta, Single& qp, Single& qs, Single& qb, Single& qn) {
    stato = 0;
    nq = nc = 0;
    sigmaPunta = fiPunta = coesionePunta = qp = qs = qb = qn = 0;
    UltimaChiamata& u = Ultima();
    u.Elemento = e;
    u.Diametro = D;
    u.DiametroBulbo = Db;
    const PortanzaVerticale r = CalcolaPortanzaVerticale(ProfiloPaloCorrente(), e, D, Db);
    stato = r.Stato;
    if (r.Stato == 7 || r.Stato == 8) return;
    nq = r.Nq;
    nc = r.Nc;
    sigmaPunta = r.SigmaPunta;
    fiPunta = r.FiPunta;
    coesionePunta = r.CoesionePunta;
    qp = r.Qp;
    qs = r.Qs;
    qb = r.Qb;
    qn = r.Qn;
    if (r.StratoPunta != 0) {
        u.StratoPunta = r.StratoPunta;
        u.PortataUnitariaPunta = r.PortataUnitaria;
    }
}

Single PortataUnitariaPunta() { return Ultima().PortataUnitariaPunta; }
Long ElementoPaloCorrente() { return Ultima().Elemento; }
Single DiametroPaloCorrente() { return Ultima().Diametro; }
Single DiametroBulboCorrente() { return Ultima().DiametroBulbo; }
Long StratoPuntaCorrente() { return Ultima().StratoPunta; }

Single AttritoLateraleStrato(Long i, Single p) { return AttritoLateraleStrato(ProfiloPaloCorrente(), i, p); }
Single AttritoLateraleBulbo(Long i, Single pb) {
    return AttritoLateraleBulbo(ProfiloPaloCorrente(), i, pb, ElementoPaloCorrente());
}

}  // namespace vantora
