// Classes in this file:
//   CCmdTarget - the root of every class that receives messages through a message map.
// Also the message map itself: its data structures, the macros that build a map, and the
// entries for commands (ON_COMMAND, ON_BN_CLICKED, ON_EN_CHANGE).
//
// A map is a constant table of entries, each naming a message (and for WM_COMMAND the
// notification code and control id) and a handler thunk. Maps chain to the map of the base
// class; the first entry that matches, searching the most derived map first, handles the message.
// Every entry is made by a constexpr function that checks the handler's exact signature at
// compile time, so a handler with the wrong parameters or result does not build.
#pragma once

#include <windows.h>

#include <type_traits>

class CCmdTarget;

namespace framework
{

// Calls a handler on its target with the message's parameters and gives the message's result.
using MessageHandler = LRESULT (*)(CCmdTarget& target, WPARAM wParam, LPARAM lParam);

// The code of an ON_COMMAND entry: it takes a command from a menu (notification code 0) and
// from an accelerator (1) alike.
constexpr UINT kMenuOrAccelerator = 0xFFFFFFFF;

struct MessageMapEntry
{
    UINT message;
    UINT code;              // WM_COMMAND only: the notification code, or kMenuOrAccelerator
    UINT id;                // WM_COMMAND only: the control or command id
    MessageHandler handler; // null ends a map's entries
};

struct MessageMap
{
    const MessageMap* (*getBaseMap)(); // null for the root map
    const MessageMapEntry* entries;
};

// The class of a member function pointer.
template <class MemberPointer> struct MemberClass;
template <class Class, class Member> struct MemberClass<Member Class::*>
{
    using Type = Class;
};

// True when `MemberPointer` is exactly `Signature` as a member of `ThisClass` or of one of its
// bases: no other parameter or result types, no const member.
template <class ThisClass, class Signature, class MemberPointer> struct IsHandler : std::false_type
{
};
template <class ThisClass, class Signature, class Class>
struct IsHandler<ThisClass, Signature, Signature Class::*> : std::is_base_of<Class, ThisClass>
{
};

template <class ThisClass, class Signature, auto Handler>
constexpr bool kIsHandler = IsHandler<ThisClass, Signature, decltype(Handler)>::value;

// True when `Base` is a base of `Class` and the one that the class declares for its map
// (`Declared`, from DECLARE_MESSAGE_MAP). The language cannot tell a direct base from a base's
// base, so a class names its base once more in its body, and its map's definition must name
// the same one: a map that named a base's base would drop the entries of the map between.
template <class Class, class Base, class Declared>
constexpr bool kIsDeclaredBase = std::is_base_of_v<Base, Class> && !std::is_same_v<Base, Class> &&
                                 std::is_same_v<Base, Declared>;

template <auto Handler> typename MemberClass<decltype(Handler)>::Type& TargetOf(CCmdTarget& target)
{
    return static_cast<typename MemberClass<decltype(Handler)>::Type&>(target);
}

template <auto Handler> LRESULT CallVoid(CCmdTarget& target, WPARAM, LPARAM)
{
    (TargetOf<Handler>(target).*Handler)();
    return 0;
}

template <class ThisClass, auto Handler> constexpr MessageMapEntry CommandEntry(UINT code, UINT id)
{
    static_assert(kIsHandler<ThisClass, void(), Handler>,
                  "a command handler must be void f() of the class or of a base");
    return {WM_COMMAND, code, id, &CallVoid<Handler>};
}

} // namespace framework

// The root of the message-receiving classes: it owns the lookup of a message in the map chain.
class CCmdTarget
{
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;

    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Runs the handler that the map chain gives for the message; FALSE when no entry takes it.
    // A class may take a message before its map does, and then hand the rest to its base.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

protected:
    static const framework::MessageMap* GetThisMessageMap();
    virtual const framework::MessageMap* GetMessageMap() const;
};

// clang-format off
// `baseClass` is the class that the class derives from, which BEGIN_MESSAGE_MAP names too.
#define DECLARE_MESSAGE_MAP(baseClass)                                                             \
protected:                                                                                         \
    using MessageMapBase = baseClass;                                                              \
    static const ::framework::MessageMap* GetThisMessageMap();                                     \
    const ::framework::MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const ::framework::MessageMap* theClass::GetMessageMap() const                                 \
    {                                                                                              \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const ::framework::MessageMap* theClass::GetThisMessageMap()                                   \
    {                                                                                              \
        using ThisClass = theClass;                                                                \
        using TheBaseClass = baseClass;                                                            \
        static_assert(::framework::kIsDeclaredBase<ThisClass, TheBaseClass,                        \
                                                      ThisClass::MessageMapBase>,                  \
                      "the base of a message map must be the base its class declares");           \
        static constexpr ::framework::MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                                          \
            {0, 0, 0, nullptr}};                                                                   \
        static constexpr ::framework::MessageMap map = {&TheBaseClass::GetThisMessageMap,          \
                                                        entries};                                  \
        return &map;                                                                               \
    }

// A command from a menu item, a button, a dialog key (code 0) or an accelerator (code 1).
#define ON_COMMAND(id, memberFxn)                                                                  \
    ::framework::CommandEntry<ThisClass, memberFxn>(::framework::kMenuOrAccelerator, id),
#define ON_BN_CLICKED(id, memberFxn)                                                               \
    ::framework::CommandEntry<ThisClass, memberFxn>(BN_CLICKED, id),
#define ON_EN_CHANGE(id, memberFxn) ::framework::CommandEntry<ThisClass, memberFxn>(EN_CHANGE, id),
// clang-format on
