// Composes small "geot.geo" texts for the tests of the structural-model
// reader: the header, beam, plinth, pile and cap records, and the mat
// sections, one group of items per line as the file carries them.
#pragma once

#include <string>
#include <vector>

namespace vantora::test {

using Righe = std::vector<std::string>;

inline void Accoda(Righe& a, const Righe& b) { a.insert(a.end(), b.begin(), b.end()); }

// Lines joined with CR LF, the last one ended too.
inline std::string TestoCrLf(const Righe& righe) {
    std::string t;
    for (const std::string& r : righe) t += r + "\r\n";
    return t;
}

struct TestoGeot {
    int versione = 5;
    std::string riservato = "0";
    std::string nc = "1";                      // header row 4
    std::string riga13 = "6,0";                // code of practice, existing material
    std::string riga15 = "1,1,1,0,0";          // q factors, ductility class, flag
    std::string riga18 = "\"G\",1.25";         // GammaRD (version 5 and above)
    std::string nb;                            // empty: the number of beam records
    std::string np;                            // empty: the number of plinth and pile records
    std::vector<Righe> travi, plinti;
    std::vector<Righe> nodi, gusci;
    std::string contePlatee;                   // empty: "nodes,shells"

    std::string Testo() const {
        Righe r{"VERSIONE " + std::to_string(versione), riservato, "0", nc, "1", "0,6", "1,6"};
        if (versione > 3) {
            Accoda(r, {"riga 8", "riga 9", "riga 10", "riga 11", "riga 12", riga13, "2", riga15, "0,0,0,0",
                       "1,1,1,1"});
            if (versione >= 5) r.push_back(riga18);
        }
        r.push_back("\"Travi\"");
        r.push_back(nb.empty() ? std::to_string(travi.size()) : nb);
        for (const Righe& t : travi) Accoda(r, t);
        r.push_back("TRAVI FINE");
        r.push_back("0," + (np.empty() ? std::to_string(plinti.size()) : np));
        for (const Righe& p : plinti) Accoda(r, p);
        r.push_back("PLINTI FINE");
        r.push_back("Platee");
        r.push_back(contePlatee.empty() ? std::to_string(nodi.size()) + "," + std::to_string(gusci.size())
                                        : contePlatee);
        for (const Righe& n : nodi) Accoda(r, n);
        for (const Righe& g : gusci) Accoda(r, g);
        r.push_back("FINE");
        return TestoCrLf(r);
    }
};

// One combination block of a beam: number, type, seismic code, the five
// actions, the two pressures, then the pressure points "s,sx,ce,dx".
inline Righe BloccoTrave(int numero, int tipo, const Righe& punti, const std::string& azioni = "0,0,0,0,-1000",
                         const std::string& pressioni = "0,0", int sisma = 0) {
    Righe r{std::to_string(numero) + "," + std::to_string(tipo) + "," + std::to_string(sisma), azioni, pressioni,
            std::to_string(punti.size())};
    Accoda(r, punti);
    return r;
}

// A beam record; `estremi` is "X1,Y1,z1,X2,Y2,z2", `sezione` "B,H,d,L,Lrun".
inline Righe Trave(const std::string& testa, const std::string& estremi, const std::string& sezione,
                   const std::vector<Righe>& blocchi = {}) {
    Righe r{testa, estremi, "0,0,0,0", sezione};
    for (const Righe& b : blocchi) Accoda(r, b);
    return r;
}

// One combination block of a plinth, pile or cap.
inline Righe BloccoNodo(int numero, int tipo, const std::string& forze, const std::string& momenti,
                        const std::string& pressioni = "0,0", int sisma = 0) {
    return {std::to_string(numero) + "," + std::to_string(tipo) + "," + std::to_string(sisma), forze, momenti,
            pressioni};
}

// A plinth record: `testa` "number,strat,0,X,0,Y,0,Z,0,kind".
inline Righe Plinto(const std::string& testa, int tipo, const std::string& dx, const std::string& dy,
                    const std::string& h1, const std::string& h2, const std::string& offset,
                    const std::string& alfa, const std::vector<Righe>& blocchi = {}) {
    Righe r{"\"P\"", testa, "0," + dx + "," + dy + ",0,0,0,0," + h1 + "," + h2};
    if (tipo == 2) r.push_back("0,0,0");
    Accoda(r, {"0," + offset, "0,0,0", "0," + alfa});
    for (const Righe& b : blocchi) Accoda(r, b);
    return r;
}

// A single pile or cap record of kind `tipo` (3..10), with diameter d, cap
// height h, spacings ix and iy, rotation alfa and further depth e.
inline Righe Palo(const std::string& testa, int tipo, const std::string& d, const std::string& h,
                  const std::string& ix, const std::string& iy, const std::string& alfa, const std::string& e,
                  const std::vector<Righe>& blocchi = {}) {
    Righe r{"\"P\"", testa, "0," + d + ",1200"};
    if (tipo >= 4) r.push_back("0," + h + ",30");
    if (tipo == 5 || tipo == 6 || tipo == 9) r.push_back("0," + ix);
    if (tipo == 7 || tipo == 8 || tipo == 10) r.push_back("0," + ix + "," + iy);
    r.push_back("0,0,0");
    r.push_back(tipo >= 5 ? "0,300000," + alfa + ",0,0.0025" : "0,300000,0,0.0025");
    Accoda(r, {"0,0,0", "0,0,0,0", "0," + e + ",0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0", "1", "1", "0,1,1", "0,0,0",
               "1,1,1"});
    for (int i = 0; i < 6; ++i) r.push_back("1,0,0,0");
    Accoda(r, {"0,0,0,0,0,0,0", "0,0,0", "0,0", "0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0"});
    for (const Righe& b : blocchi) Accoda(r, b);
    return r;
}

// A mat node "number,x,y,z" with its load lines "number,type,seismic,vx,vy,vz".
inline Righe Nodo(const std::string& nodo, const Righe& carichi = {}) {
    Righe r{nodo};
    Accoda(r, carichi);
    return r;
}

}  // namespace vantora::test
