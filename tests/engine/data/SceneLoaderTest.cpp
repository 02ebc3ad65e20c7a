/*
 * Builds scenes from JSON and checks the objects, fields and references that come out, and what is
 * logged when the data is wrong. The fixture describes Sample to the global component registry,
 * which ties the field names in the data to its members. Load then creates the objects, and the
 * tests look them up by name in the scene. Further tests cover copying an object with its
 * references and laying scene data over a template.
 */
#include "tests/support/RuntimeFixture.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/data/AssetPaths.h"
#include "engine/data/ObjectCloner.h"

#include <algorithm>
#include <fstream>

namespace {

using TestSupport::RuntimeFixture;

// A component with one field of each kind the data files use.
class Sample : public Engine::Component {
public:
    // The tests compare with these defaults to tell a field the data left alone from one it set.
    int count = 3;
    float speed = 1.5f;
    bool flag = false;
    std::string text = "default";
    Engine::Vector2 offset;
    Engine::Color tint;
    std::vector<int> numbers;
    // Data writes a reference as "@" and an object's name or path. For a handle to a component, as
    // in partner, the component of that type on the named object is taken.
    Engine::Handle<Engine::SceneObject> target;
    Engine::Handle<Sample> partner;
};

class SceneLoaderTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The malformed cases provoke warnings on purpose. The setting is static and outlasts the
        // test, so TearDown turns the echo on again.
        Engine::Log::SetEcho(false);
        // The registry is global and this runs before each test, so describing Sample again must
        // not pile up duplicate fields.
        Engine::ComponentRegistry::Global()
            .Describe<Sample>("Sample")
            .Field("count", &Sample::count)
            .Field("speed", &Sample::speed)
            .Field("flag", &Sample::flag)
            .Field("text", &Sample::text)
            .Field("offset", &Sample::offset)
            .Field("tint", &Sample::tint)
            .Field("numbers", &Sample::numbers)
            .Field("target", &Sample::target)
            .Field("partner", &Sample::partner);
    }
    void TearDown() override {
        Engine::Log::SetEcho(true);
        RuntimeFixture::TearDown();
    }
};

TEST_F(SceneLoaderTest, FieldsAreSetByNameAndKeepTheirDefaultsOtherwise) {
    // In these nested lists, a list made up only of pairs that begin with a string becomes a JSON
    // object and other lists become arrays; hence the extra braces around a single component. A
    // refers to B and B/Inner, which come after it, so a reference must not depend on the order of
    // the objects.
    Load({{"objects",
           {{{"name", "A"},
             {"tag", "Wall"},
             {"position", {1, 2}},
             {"components",
              {{{"type", "Sample"},
                {"count", 7},
                {"tint", "#FF000080"},
                {"numbers", {1, 2}},
                {"target", "@B/Inner"},
                {"partner", "@B"}}}}},
            {{"name", "B"}, {"components", {{{"type", "Sample"}}}}, {"children", {{{"name", "Inner"}}}}}}}});
    Sample* a = GetScene().FindObject("A")->GetComponent<Sample>();
    EXPECT_EQ(a->count, 7);
    EXPECT_FLOAT_EQ(a->speed, 1.5f);
    EXPECT_EQ(a->text, "default");
    EXPECT_FLOAT_EQ(a->tint.r, 1.0f);
    // The last two hex digits are the alpha: 80 is 128 out of 255.
    EXPECT_NEAR(a->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(a->numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(a->target.Get(), GetScene().FindObject("Inner"));
    EXPECT_EQ(a->partner.Get(), GetScene().FindObject("B")->GetComponent<Sample>());
    EXPECT_EQ(GetScene().FindObject("A")->Tag(), "Wall");
    // Valid data must load without a single warning, also for the fields it leaves out.
    EXPECT_EQ(Engine::Log::CountAtLeast(Engine::LogLevel::Warning), 0u);
}

struct MalformedCase {
    const char* name;
    nlohmann::json component;
    // Part of a log line is enough, so most rows leave out the file name.
    const char* expected;
    // False only for a missing reference, where the object is still built.
    bool skipsObject = true;
};

void PrintTo(const MalformedCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class MalformedSceneTest : public SceneLoaderTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedSceneTest, NamesTheFileTheJsonPathAndWhatWasExpected) {
    // The faulty component sits on a child of the second object, so its path begins
    // /objects/1/children/0/components/0. This shows that the damage stays with the child: both
    // its parent and the object before it must survive.
    Load({{"objects",
           {{{"name", "Good"}},
            {{"name", "Bad"}, {"children", {{{"name", "Child"}, {"components", {GetParam().component}}}}}}}}},
         "levels/broken.json");
    EXPECT_TRUE(Engine::Log::Contains(GetParam().expected)) << Engine::Log::FormattedLines().back();
    EXPECT_NE(GetScene().FindObject("Good"), nullptr) << "one bad object must not sink the file";
    EXPECT_NE(GetScene().FindObject("Bad"), nullptr);
    if (GetParam().skipsObject) {
        EXPECT_EQ(GetScene().FindObject("Child"), nullptr) << "the broken object is skipped";
    } else {
        EXPECT_NE(GetScene().FindObject("Child"), nullptr)
            << "an unresolved reference only leaves its field empty";
    }
}

// A fault inside an array adds its index to the path: "two" is the second number, hence numbers/1.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedSceneTest,
    ::testing::Values(
        MalformedCase{"WrongType",
                      {{"type", "Sample"}, {"count", "many"}},
                      "levels/broken.json: /objects/1/children/0/components/0/count: expected a number"},
        MalformedCase{"NotAnInteger",
                      {{"type", "Sample"}, {"count", 1.5}},
                      "/objects/1/children/0/components/0/count: expected an integer"},
        MalformedCase{
            "BadVector", {{"type", "Sample"}, {"offset", {1}}}, "/components/0/offset: expected [x, y]"},
        MalformedCase{"BadElement",
                      {{"type", "Sample"}, {"numbers", {1, "two"}}},
                      "/components/0/numbers/1: expected a number"},
        MalformedCase{"UnknownField",
                      {{"type", "Sample"}, {"colour", 1}},
                      "/components/0/colour: no field \"colour\" on Sample"},
        MalformedCase{"UnknownType", {{"type", "NoSuchThing"}}, "/components/0/type: unknown component type"},
        MalformedCase{"MissingReference",
                      {{"type", "Sample"}, {"target", "@Nowhere"}},
                      "/components/0/target: no object or template \"@Nowhere\"",
                      false}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(SceneLoaderTest, AFileThatIsNotASceneFailsToLoadAndTheSceneRunsOn) {
    // A failed load that had already cleared the scene would lose this object.
    GetScene().CreateObject("Survivor");
    // The name is put on the build list so that its absence there cannot be what makes the load
    // fail.
    runtime->Scenes().SetBuildList({"NoSuchScene"});
    EXPECT_FALSE(runtime->Scenes().LoadNow("NoSuchScene"));
    EXPECT_FALSE(runtime->Scenes().LoadNow("../settings"));
    EXPECT_NE(GetScene().FindObject("Survivor"), nullptr);
    // Called directly, the loader throws when "objects" is not a list, whereas LoadNow above
    // answers false.
    EXPECT_THROW(Engine::SceneLoader(runtime->Templates()).BuildScene({{"objects", 3}}, "x.json"),
                 Engine::DataError);
}

TEST_F(SceneLoaderTest, ACopyPointsIntoItselfAndKeepsReferencesOutside) {
    // Fighter refers to its own Arm twice, once as an object and once as a component, while Arm
    // refers to an object outside the tree being copied. The first two must move to the copy and
    // the third must stay.
    Load({{"objects",
           {{{"name", "Outside"}},
            {{"name", "Fighter"},
             {"components", {{{"type", "Sample"}, {"target", "@Fighter/Arm"}, {"partner", "@Fighter/Arm"}}}},
             {"children",
              {{{"name", "Arm"},
                {"components", {{{"type", "Sample"}, {"target", "@Outside"}, {"count", 9}}}}}}}}}}});
    const Engine::SceneObject* original = GetScene().FindObject("Fighter");
    Engine::SceneObject* copy = runtime->Instantiate(*original);
    Sample* root = copy->GetComponent<Sample>();
    // Looked up below the copy, because the scene now holds two objects named Arm.
    Engine::SceneObject* arm = copy->FindChild("Arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(root->target.Get(), arm);
    EXPECT_EQ(root->partner.Get(), arm->GetComponent<Sample>());
    EXPECT_EQ(arm->GetComponent<Sample>()->target.Get(), GetScene().FindObject("Outside"));
    EXPECT_EQ(arm->GetComponent<Sample>()->count, 9);
}

TEST_F(SceneLoaderTest, DescribingAClassAgainReplacesItsFieldsByName) {
    // Only one field is described this time; the other eight come from SetUp.
    Engine::ComponentRegistry::Global().Describe<Sample>("Sample").Field("count", &Sample::count);
    const std::vector<std::string> names = Engine::ComponentRegistry::Global().Find("Sample")->FieldNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "count"), 1);
    // Nine names mean that count was replaced, not added twice, and that the fields not mentioned
    // again were kept.
    EXPECT_EQ(names.size(), 9u);
}

TEST_F(SceneLoaderTest, ATemplateCopySetsTheTemplatesOwnComponentsAndAddsTheRest) {
    const TestSupport::TempFolder assets;
    std::filesystem::create_directories(assets.Path() / "templates");
    // The stream is a temporary, closed at the end of the statement, so the template is fully
    // written before Load reads it.
    std::ofstream(assets.Path() / "templates" / "Crate.json")
        << R"({"object": {"name": "Crate", "components": [{"type": "Sample", "count": 3},
                                                      {"type": "Sample", "count": 5}]}})";
    // The root is shared by the whole program. It is put back right after Load and before the
    // ASSERT, which would leave the test early on failure.
    const std::filesystem::path previous = Engine::AssetPaths::Root();
    Engine::AssetPaths::SetRoot(assets.Path());
    // Entries pair up in order with the template's components of the same type. The first turns
    // count 3 into 7, the second sets only text and so keeps count 5, and the third has no partner
    // left and becomes a new component.
    Load({{"objects",
           {{{"template", "Crate"},
             {"components",
              {{{"type", "Sample"}, {"count", 7}},
               {{"type", "Sample"}, {"text", "second"}},
               {{"type", "Sample"}}}}}}}});
    Engine::AssetPaths::SetRoot(previous);

    const std::vector<Sample*> samples = GetScene().FindObject("Crate")->GetComponents<Sample>();
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_EQ(samples[0]->count, 7);
    EXPECT_EQ(samples[1]->count, 5);
    EXPECT_EQ(samples[1]->text, "second");
    EXPECT_EQ(samples[2]->count, 3)
        << "an entry beyond the template's own adds a component with code defaults";
}

} // namespace
