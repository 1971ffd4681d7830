/*
 * Loads a VST3 bundle's Linux shared object with dlopen and reports what its factory exports,
 * through hostreport's text, line, number, flag and error. reportRawFactory finds the .so inside
 * the bundle for this build's architecture and looks up ModuleEntry, ModuleExit and
 * GetPluginFactory. It then calls the entry, reads the factory's info and each class's info, and
 * calls the exit. Module owns the library handle and closes it when reportRawFactory returns,
 * which comes after every factory reference has been released.
 */
#include "FactoryReport.h"
#include "HostReport.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <cstring>
#include <dlfcn.h>

using namespace hostreport;

namespace
{
   #if defined (__x86_64__)
    // The folder under Contents that holds the .so for the architecture this test is built for;
    // any other architecture stops the build.
    constexpr const char* moduleArchFolder = "x86_64-linux";
   #elif defined (__aarch64__)
    constexpr const char* moduleArchFolder = "aarch64-linux";
   #elif defined (__i386__)
    constexpr const char* moduleArchFolder = "i386-linux";
   #else
    #error "unknown architecture for the VST3 bundle layout"
   #endif

    // The SDK's text fields are fixed-size and need not be terminated.
    template <size_t N>
    juce::String fieldText (const Steinberg::char8 (&field)[N])
    {
        // strnlen stops at N, so a field filled to its last byte with no terminator is read as N
        // characters and nothing past it.
        return juce::String::fromUTF8 (field, (int) strnlen (field, N));
    }

    // The 16 bytes of a class ID as upper-case two-digit hex separated by spaces, e.g. a byte of
    // 10 becomes "a", padded to "0a", then "0A".
    juce::String hexBytes (const Steinberg::TUID id)
    {
        juce::StringArray bytes;
        for (int i = 0; i < 16; ++i)
            bytes.add (juce::String::toHexString ((int) (unsigned char) id[i]).paddedLeft ('0', 2).toUpperCase());
        return bytes.joinIntoString (" ");
    }

    struct Module
    {
        // RTLD_NOW resolves every symbol at load, so a missing dependency shows up as a dlopen
        // failure here; RTLD_LOCAL keeps the module's symbols out of later lookups. handle is null
        // when loading fails.
        explicit Module (const juce::File& so)
            : handle (dlopen (so.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL)) {}

        ~Module()
        {
            if (handle != nullptr)
                dlclose (handle);
        }

        template <typename Fn>
        Fn symbol (const char* name) const   { return reinterpret_cast<Fn> (dlsym (handle, name)); }

        void* handle;
    };

    void reportClass (int index, Steinberg::IPluginFactory& factory, Steinberg::IPluginFactory2* factory2)
    {
        const juce::String key = "raw.class[" + juce::String (index) + "].";

        // With IPluginFactory2 the fuller PClassInfo2 is reported; otherwise only the four base
        // fields of PClassInfo.
        if (factory2 != nullptr)
        {
            Steinberg::PClassInfo2 info {};
            if (factory2->getClassInfo2 (index, &info) != Steinberg::kResultOk)
            {
                error ("getClassInfo2 failed for class " + juce::String (index));
                return;
            }
            line   (key + "cid", hexBytes (info.cid));
            number (key + "cardinality", info.cardinality);
            text   (key + "category", fieldText (info.category));
            text   (key + "name", fieldText (info.name));
            number (key + "classFlags", info.classFlags);
            text   (key + "subCategories", fieldText (info.subCategories));
            text   (key + "vendor", fieldText (info.vendor));
            text   (key + "version", fieldText (info.version));
            text   (key + "sdkVersion", fieldText (info.sdkVersion));
            return;
        }

        Steinberg::PClassInfo info {};
        if (factory.getClassInfo (index, &info) != Steinberg::kResultOk)
        {
            error ("getClassInfo failed for class " + juce::String (index));
            return;
        }
        line   (key + "cid", hexBytes (info.cid));
        number (key + "cardinality", info.cardinality);
        text   (key + "category", fieldText (info.category));
        text   (key + "name", fieldText (info.name));
    }
}

bool reportRawFactory (const juce::File& bundle)
{
    // e.g. Foo.vst3 built for x86_64 gives Foo.vst3/Contents/x86_64-linux/Foo.so.
    const auto so = bundle.getChildFile ("Contents").getChildFile (moduleArchFolder)
                          .getChildFile (bundle.getFileNameWithoutExtension() + ".so");
    text ("raw.module", so.getFullPathName());

    Module module (so);
    if (module.handle == nullptr)
    {
        error ("dlopen failed: " + juce::String::fromUTF8 (dlerror()));
        return false;
    }

    using EntryFn   = bool (*) (void*);
    using ExitFn    = bool (*)();
    using FactoryFn = Steinberg::IPluginFactory* (PLUGIN_API*)();

    auto moduleEntry = module.symbol<EntryFn> ("ModuleEntry");
    auto moduleExit  = module.symbol<ExitFn> ("ModuleExit");
    auto getFactory  = module.symbol<FactoryFn> ("GetPluginFactory");

    flag ("raw.exports.ModuleEntry", moduleEntry != nullptr);
    flag ("raw.exports.ModuleExit", moduleExit != nullptr);
    flag ("raw.exports.GetPluginFactory", getFactory != nullptr);

    if (getFactory == nullptr)
    {
        error ("the module exports no GetPluginFactory");
        return false;
    }

    // ModuleEntry gets the dlopen handle and runs before the first GetPluginFactory call.
    if (moduleEntry != nullptr)
        flag ("raw.ModuleEntry", moduleEntry (module.handle));

    bool ok = true;
    if (auto* factory = getFactory())
    {
        // A second call shows whether the module hands out one shared factory; the reference it
        // returned is released at once.
        auto* again = getFactory();
        flag ("raw.factory.sameOnSecondCall", again == factory);
        if (again != nullptr)
            again->release();

        Steinberg::PFactoryInfo info {};
        // The result is not checked; info starts zeroed, so a failed call reports empty fields and
        // zero flags.
        factory->getFactoryInfo (&info);
        text   ("raw.factory.vendor", fieldText (info.vendor));
        text   ("raw.factory.url", fieldText (info.url));
        text   ("raw.factory.email", fieldText (info.email));
        number ("raw.factory.flags", info.flags);

        Steinberg::IPluginFactory2* factory2 = nullptr;
        // On success queryInterface returns a counted reference, which is released after the
        // classes have been reported.
        if (factory->queryInterface (Steinberg::IPluginFactory2_iid, reinterpret_cast<void**> (&factory2)) != Steinberg::kResultOk)
            factory2 = nullptr;
        flag ("raw.factory.IPluginFactory2", factory2 != nullptr);

        const int count = factory->countClasses();
        number ("raw.classes", count);
        for (int i = 0; i < count; ++i)
            reportClass (i, *factory, factory2);

        if (factory2 != nullptr)
            factory2->release();
        factory->release();
    }
    else
    {
        error ("GetPluginFactory returned no factory");
        ok = false;
    }

    // ModuleExit runs whether or not a factory was had, and always before Module's destructor
    // closes the library.
    if (moduleExit != nullptr)
        flag ("raw.ModuleExit", moduleExit());

    return ok;
}
