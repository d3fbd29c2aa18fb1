// Writes a few valid save records into a folder, as seeds for the save record fuzzer.
#include <cstdio>
#include <fstream>
#include <string>

#include "game/progress/PlayerDataConfig.h"
#include "game/progress/SaveRecordCodec.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    // The table sizes are set before the first NewDataObject call because the records below are
    // all made from this one config, apart from the bare DataObject.
    PlayerDataConfig config;
    config.weaponData.resize(3);
    config.skinsUnlocked = {1, 0, 0, 0, 0, 0, 0};
    config.numClassicLevels = 6;
    config.numLevelVariants = 9;
    config.numSurvivalLevels = 4;

    DataObject played = config.NewDataObject();
    played.saveAge = 9;
    played.leftWeaponName = WeaponName::LitSabre;
    (*played.weaponUpgradeData)[1] = {2, 3};
    played.levelsUnlocked->at(1, 0) = 1;
    played.levelWinTypes->at(0, 2) = 1;

    // Its lists are deliberately uneven: one upgrade entry although the config has three weapons,
    // and a skins list that is present but empty.
    DataObject small = config.NewDataObject();
    small.weaponUpgradeData->resize(1);
    small.skinsUnlocked->clear();
    small.levelsUnlocked = Int32Grid(1, 2, 1);

    // Array order fixes the file names, so the untouched record becomes record-0.dat and the
    // default-constructed one record-3.dat.
    const DataObject records[] = {config.NewDataObject(), played, small, DataObject{}};
    int index = 0;
    for (const DataObject& record : records) {
        const std::vector<std::uint8_t> bytes = SaveRecordCodec::Encode(record, "Assembly-CSharp");
        std::ofstream out(std::string(argv[1]) + "/record-" + std::to_string(index++) + ".dat", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open also ends here, since writing to an unopened stream leaves it failed.
        if (!out) return 1;
    }
    return 0;
}
