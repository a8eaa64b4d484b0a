// Wires the project archive into the program: the load of an archive
// (Serv().LeggiArchivioBin, the single entry that hands text archives to the
// text reader) and the headless save (Serv().SalvaArchivio).
#pragma once

namespace vantora {

void CollegaServiziArchivio();

}  // namespace vantora
