// The bytes of a whole file, held read-only for a reader that walks them in
// place.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vantora {

// A whole file's bytes. A regular file is mapped into memory where the system
// allows it (no copy and no zero-filled buffer: a project archive runs to
// hundreds of megabytes), otherwise read in one block. The bytes stay where
// they are for the life of the block and of its copies and moves.
class BloccoFile {
public:
    BloccoFile() = default;

    // The regular file at `percorso` (a path as the file system takes it);
    // nullopt when it is not a regular file or cannot be read.
    static std::optional<BloccoFile> Apri(const std::string& percorso);
    // A block holding its own copy of `dati`.
    static BloccoFile Copia(std::string_view dati);

    std::string_view Dati() const { return dati_; }

private:
    std::shared_ptr<const void> proprietario_;
    std::string_view dati_;
};

}  // namespace vantora
