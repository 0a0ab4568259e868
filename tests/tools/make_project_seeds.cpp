// Writes the seed files of the project-file fuzz run into the folder given: a new
// project, the sample project that fills each stored member, and one file for each
// older schema.
#include <cstdio>
#include <string>
#include <vector>

#include "model/kinoramadoc.h"
#include "model/projectfile.h"
#include "oldprojectfile.h"
#include "platform/files.h"
#include "sampleproject.h"

namespace {

bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (kino::platform::WriteFileAtomically(path, bytes) == kino::platform::FileErrorKind::None) return true;
    std::fprintf(stderr, "project_seeds: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: project_seeds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    kino::model::CKinoramaDoc doc;
    doc.NewDocument();
    bool ok = Save(folder + "/new.krm", kino::model::WriteProjectBytes(*doc.GetData()));
    ok = Save(folder + "/sample.krm",
              kino::model::WriteProjectBytes(*kino::cli::test::BuildSampleProject())) && ok;
    for (uint32_t schema = 1; schema <= 15; ++schema)
        ok = Save(folder + "/schema" + std::to_string(schema) + ".krm",
                  kino::model::test::OldProjectFile(schema)) && ok;
    return ok ? 0 : 1;
}
