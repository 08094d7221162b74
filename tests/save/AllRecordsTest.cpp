// Every module that keeps a record: one record each on a first start, and each one read back unchanged.
#include <gtest/gtest.h>

#include <set>

#include "data/DataMgr.h"
#include "save/ModuleFixture.h"

namespace {

// Runs the same checks over eight module classes that share static function names but no base
// class. Check is an empty tag carrying the module type: ForEachModule passes one per module to a
// generic lambda, which calls the module through it.
template <class Module>
struct Check {
    static std::string Key() { return Module::SAVE_KEY(); }
    static void Use() { Module::Use(); }
    static std::string Sealed() { return Module::SaveDataToString(); }
};

class AllRecords : public ModuleFixture {
protected:
    template <class F>
    void ForEachModule(F&& _f) {
        _f(Check<User>{}, "user");
        _f(Check<Item>{}, "item");
        _f(Check<Building>{}, "building");
        _f(Check<Quest>{}, "quest");
        _f(Check<Achievement>{}, "achievement");
        _f(Check<Npc>{}, "npc");
        _f(Check<Theme>{}, "theme");
        _f(Check<Tutorial>{}, "tutorial");
    }
};

}  // namespace

TEST_F(AllRecords, FirstStartWritesOneOpenRecordPerModule) {
    std::set<std::string> keys;
    ForEachModule([&](auto _m, const char* _name) {
        _m.Use();
        EXPECT_TRUE(Store().HasKey(_m.Key())) << _name;
        // A key being present is not enough: the stored text must also decrypt under that same key
        // to something non-empty.
        EXPECT_FALSE(DataMgr::Decrypt(_m.Key(), Store().GetString(_m.Key())).empty()) << _name;
        keys.insert(_m.Key());
    });
    // The set drops duplicates, so two modules sharing a key would leave seven.
    EXPECT_EQ(keys.size(), 8u) << "every module has its own store key";
}

TEST_F(AllRecords, EveryRecordReadsBackToTheSameState) {
    std::map<std::string, std::string> before;
    // All texts are taken before the restart, then compared by name.
    ForEachModule([&](auto _m, const char* _name) {
        _m.Use();
        before[_name] = _m.Sealed();
    });
    Restart();
    ForEachModule([&](auto _m, const char* _name) { EXPECT_EQ(_m.Sealed(), before[_name]) << _name; });
}
