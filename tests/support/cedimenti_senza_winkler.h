// The example job made one whose settlements are computed in no combination
// valid for the Winkler constants: its "geot.geo" rewritten under the 2008
// code (Normativa 2, whose settlement switches take the seismic SLD
// combination) with its three SLE combinations turned into SLU ones, so
// that the SLD combination is the only settlement combination.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vantora::test {

// Rewrites the example's "geot.geo" at `geot` in place; false when it is not
// the example's (a line to change not found).
inline bool CedimentiSoloInCombinazioniSenzaWinkler(const std::filesystem::path& geot) {
    std::ifstream in(geot, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    in.close();
    std::string testo = s.str();
    std::string fuori;
    int riga = 0;
    int cambiate = 0;
    for (std::size_t da = 0; da < testo.size();) {
        std::size_t fine = testo.find("\r\n", da);
        if (fine == std::string::npos) fine = testo.size();
        std::string l = testo.substr(da, fine - da);
        ++riga;
        // Line 13: the code of practice and the design approach.
        if (riga == 13 && l == "6,0") l = "2,0", ++cambiate;
        // The combination lines of every element: number, type, seismic.
        if (l == "4,2,0") l = "4,1,0", ++cambiate;
        if (l == "5,3,0") l = "5,1,0", ++cambiate;
        if (l == "6,4,0") l = "6,1,0", ++cambiate;
        fuori += l;
        if (fine < testo.size()) fuori += "\r\n";
        da = fine + 2;
    }
    if (cambiate < 4) return false;
    std::ofstream(geot, std::ios::binary | std::ios::trunc) << fuori;
    return true;
}

}  // namespace vantora::test
