// The calendar window and its day buttons, built in code over the HUD: a card with the season's name,
// the weekday heads, four rows of seven days and a line naming what the day under the pointer holds.
#include "time/clock/CalendarWindow.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiImage.h"
#include "input/phone/TransLoader.h"
#include "presentation/audio/SoundManager.h"
#include "progression/ProgressUi.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/NPCStatus.h"
#include "time/RealWorldTimeLight.h"
#include "townlife/competitions/CatchingCompetitionManager.h"
#include "townlife/events/TownEventManager.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>

namespace fm {

using namespace progressui;

REGISTER_BEHAVIOUR(Calendar)
REGISTER_BEHAVIOUR(CalendarButton)

Calendar* Calendar::calendar = nullptr;

namespace {

// Four weeks of seven days, the same range that today() returns.
constexpr int kDays = 28;
// With the grid's gap of 8, one cell takes 104 by 86; the card, the grid and the weekday heads are
// all measured from that.
constexpr glm::vec2 kButton{96, 78};

// An empty reference is simply skipped, so callers need not test for marks that were not built.
void show(const Ref<Object>& o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

// Turns week and day into the day of the month, 1 to 28: week 3, day 2 gives 2 + 21 - 7 = 16.
// Without a world it is day 1.
int today() {
    const WorldManager* world = WorldManager::instance();
    return world ? world->day + 7 * world->week - 7 : 1;
}

int month() {
    const WorldManager* world = WorldManager::instance();
    return world ? world->month : 1;
}

std::string tr(const std::string& english) { return TransLoaderHalper::ToTrans(english); }

} // namespace

void CalendarButton::onStart() {
    if (date) date->setText(std::to_string(showingDate));
}

// The tag's own state is the answer, so it holds only once showDateDetails has run.
bool CalendarButton::showsToday() const { return todayTag && todayTag->activeSelf(); }
bool CalendarButton::showsComplete() const { return dayComplete && dayComplete->activeSelf(); }

// The words are kept in hover_ even when the button has no text object of its own, because the
// calendar's shared line reads them from the button.
void CalendarButton::setUpHover(const std::string& text, glm::vec4 hoverColour) {
    hover_ = text;
    hoverColour_ = hoverColour;
    if (buttonHoverText) {
        buttonHoverText->setText(text);
        buttonHoverText->color = hoverColour;
    }
}

void CalendarButton::turnOffHoverText() { hover_.clear(); }

// Redraws one day from the world's current date. The marks are switched off first, so none stays
// on from an earlier filling. Later steps replace hover words set by earlier ones, which makes
// their order matter.
void CalendarButton::showDateDetails() {
    const int now = today();
    turnOffHoverText();
    show(todayTag, showingDate == now);
    show(todayTag2, showingDate == now);
    for (const Ref<Object>* tag : {&npcImage, &eventTag, &bugCatchingTag, &fishCatchingTag, &specialEventTag})
        show(*tag, false);

    // The first resident met whose birthday falls here.
    for (int npc = 0; npc < NPCDetails::count(); ++npc) {
        const NPCDetails* details = NPCDetails::get(npc);
        const NPCStatus* status = NPCManager::status(npc);
        // Season and day must both match, and birthSeason counts from 1 as month() does.
        if (!details || !status || !status->hasMet || details->birthSeason != month() ||
            details->birthday != showingDate)
            continue;
        if (UiImage* face = npcImage ? npcImage->get<UiImage>() : nullptr) {
            face->texture = NPCDetails::get(npc)->GetNPCSprite(npc);
            // With a sprite the icon is set to -1; without one, icon 36 stands in for the face.
            face->icon = face->texture ? -1 : 36;
        }
        show(npcImage, true);
        setUpHover(NPCManager::residentName(npc) + tr("'s Birthday"), normalHoverColour);
        // When residents share a birthday, the one with the lowest index is shown.
        break;
    }

    // Festivals first; their words replace a birthday's.
    if (const auto* event = TownEventManager::checkEventForToday(showingDate)) {
        // At most one branch of this chain runs, so of two events on one date only the first in
        // this order appears. A birthday face set above stays visible; only its words are lost.
        show(eventTag, true);
        show(specialEventTag, true);
        if (UiImage* mark = specialEventTag ? specialEventTag->get<UiImage>() : nullptr;
            mark && event->eventSprite >= 0)
            mark->icon = event->eventSprite;
        setUpHover(event->getEventName(), specialEventHoverColour);
    } else if (CatchingCompetitionManager::isBugCompDay(showingDate)) {
        show(eventTag, true);
        show(bugCatchingTag, true);
        setUpHover(tr("Bug Catching Comp"), specialEventHoverColour);
    } else if (CatchingCompetitionManager::isFishCompDay(showingDate)) {
        show(eventTag, true);
        show(fishCatchingTag, true);
        setUpHover(tr("Fishing Comp"), specialEventHoverColour);
    } else if (TownEventManager::IsJohnsAnniversary(showingDate)) {
        show(eventTag, true);
        setUpHover(tr("John's Goods Anniversary"), specialEventHoverColour);
    }
    // Only earlier days are ticked: on day 16 that means 1 to 15.
    show(dayComplete, showingDate < now);
}

// The static toggle works on this pointer, so with two calendars created it opens the later one.
void Calendar::onCreate() { calendar = this; }

void Calendar::onStart() { build(); }

void Calendar::onDestroy() {
    // Clears only its own registration, so a calendar created since then stays reachable.
    if (calendar == this) calendar = nullptr;
}

void Calendar::toggle() {
    if (!calendar) return;
    if (calendar->calendarOpen)
        calendar->closeCalendar();
    else
        calendar->openCalendar();
}

void Calendar::openCalendar() {
    if (SoundManager* sound = SoundManager::Instance) sound->play2DSound(sound->sounds.windowOpenSound.get());
    // Must come before the window is shown: build hides none of the day marks, so a first opening
    // would otherwise show them all at once.
    updateCalendar();
    calendarOpen = true;
    show(calendarWindow, true);
}

void Calendar::closeCalendar() {
    calendarOpen = false;
    show(calendarWindow, false);
}

void Calendar::updateCalendar() {
    // Months count from 1 and season names from 0, so month 3 asks for index 2, Winter.
    if (seasonName) seasonName->setText(RealWorldTimeLight::getSeasonName(month() - 1));
    fillCalendar();
}

void Calendar::fillCalendar() {
    for (const Ref<CalendarButton>& button : calendarButtons)
        if (button) button->showDateDetails();
    // The line may still describe a day as it stood before this filling.
    if (hoverLine_) hoverLine_->setText({});
}

void Calendar::showHover(const CalendarButton* button) {
    if (!hoverLine_) return;
    // A null button means the pointer has left the day; a day with nothing on it has empty words,
    // so the line clears either way.
    hoverLine_->setText(button ? button->hoverText() : std::string());
}

// Builds the window once, from onStart: backdrop, card, weekday heads, then the day cells. Without
// a windowParent nothing is made, and the other methods cope through their checks for empty
// references.
void Calendar::build() {
    Object* parent = windowParent.get();
    if (!parent) return;
    Object* window = node(parent, "CalendarWindow", fill());
    calendarWindow = Ref<Object>(window);
    // A dimmed backdrop that closes the calendar when pressed beside the card.
    UiImage* dim = card(window, "Backdrop", fill(), {0.1f, 0.08f, 0.07f, 0.35f}, 0);
    dim->raycastTarget = true;
    dim->object().add<Button>()->clicked.subscribe(this, [this] { closeCalendar(); });
    // The card is 7 * 104 + 48 = 776 wide and 4 * 86 + 190 = 534 high, which leaves room above the
    // grid for the title and heads and below it for the hover line.
    UiImage* back =
        card(window, "Card", at({0.5f, 0.5f}, {0, 0}, {7 * (kButton.x + 8) + 48, 4 * (kButton.y + 8) + 190}), cream, 24,
             true);
    // The card takes the pointer itself, so that a press on it does not reach the backdrop and
    // close the calendar.
    back->raycastTarget = true;
    Object* c = back->objectPtr();
    picture(c, "Icon", at({0, 1}, {28, -22}, {40, 40}), "icon:7");
    caption(c, "Title", {{0, 1}, {1, 1}, {0, 1}, {78, -22}, {-300, 40}}, "Calendar", 28, TextAlign::Left, true);
    seasonName = Ref<Text>(
        label(c, "Season", {{1, 1}, {1, 1}, {1, 1}, {-80, -22}, {220, 40}}, "", 24, TextAlign::Right, true, teal));
    button(c, "Close", at({1, 1}, {-18, -18}, {44, 44}), "×", coral, this, [this] { closeCalendar(); });

    static constexpr const char* heads[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                            "Friday", "Saturday", "Sunday"};
    Object* grid =
        node(c, "Days", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -110}, {7 * (kButton.x + 8), 4 * (kButton.y + 8)}});
    auto* layout = grid->add<GridLayout>();
    layout->cellSize = kButton;
    layout->cellSpacing = {8, 8};
    // Seven columns make each row a week, so the 28 cells fill exactly four rows.
    layout->columns = 7;
    // The heads lie outside the grid and have to match its columns by arithmetic: (d - 3) * 104
    // puts Monday at -312, Thursday at 0 and Sunday at 312.
    for (int d = 0; d < 7; ++d) {
        Text* head = caption(c, fmt::format("Head{}", d),
                             {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {(d - 3) * (kButton.x + 8), -80}, {kButton.x, 24}},
                             heads[d], 15, TextAlign::Center, true, faded);
        shrinkToFit(*head, 10);
    }
    calendarButtons.clear();
    for (int day = 1; day <= kDays; ++day) {
        UiImage* cell = card(grid, fmt::format("Day{}", day), at({0, 1}, {0, 0}, kButton), paper, 14);
        cell->raycastTarget = true;
        Object* o = cell->objectPtr();
        auto* press = o->add<Button>();
        auto* b = o->add<CalendarButton>();
        // Needed before the first filling, since showDateDetails compares this number with today,
        // the birthdays and the events.
        b->showingDate = day;
        // Today: the day glows gold under its figure, with a small sun in its corner.
        UiImage* ring = card(o, "Today", fill(), {gold.x, gold.y, gold.z, 0.55f}, 14);
        // The lowest sibling index keeps the glow behind the figure and the marks.
        ring->object().setSiblingIndex(0);
        b->todayTag = Ref<Object>(ring->objectPtr());
        b->todayTag2 = Ref<Object>(picture(o, "TodayFlag", at({1, 1}, {-4, -4}, {22, 22}), "icon:4")->objectPtr());
        b->date =
            Ref<Text>(label(o, "Date", at({0, 1}, {10, -6}, {40, 26}), std::to_string(day), 20, TextAlign::Left, true));
        // The tick is made a child of this veil, so one switch shows or hides both.
        b->dayComplete = Ref<Object>(card(o, "Done", fill(), {0.839f, 0.776f, 0.651f, 0.55f}, 14)->objectPtr());
        picture(b->dayComplete.get(), "Tick", at({1, 0}, {-6, 6}, {22, 22}), "icon:13");
        b->eventTag = Ref<Object>(picture(o, "Event", at({0, 0}, {6, 6}, {22, 22}), "icon:1")->objectPtr());
        // The bug, fish and festival marks share one place at the bottom middle, which works
        // because showDateDetails shows at most one of them.
        b->bugCatchingTag = Ref<Object>(picture(o, "Bugs", at({0.5f, 0}, {0, 6}, {26, 26}), "icon:2")->objectPtr());
        b->fishCatchingTag = Ref<Object>(picture(o, "Fish", at({0.5f, 0}, {0, 6}, {26, 26}), "icon:3")->objectPtr());
        b->specialEventTag =
            Ref<Object>(picture(o, "Festival", at({0.5f, 0}, {0, 6}, {26, 26}), "icon:8")->objectPtr());
        // The face sits at the bottom right and the event mark at the bottom left, so a birthday
        // and an event can show together.
        b->npcImage = Ref<Object>(picture(o, "Birthday", at({1, 0}, {-6, 6}, {34, 34}), "icon:36")->objectPtr());
        press->hoverChanged.subscribe(this, [this, b](bool on) { showHover(on ? b : nullptr); });
        calendarButtons.emplace_back(b);
    }
    hoverLine_ = Ref<Text>(
        label(c, "Hover", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 18}, {-60, 30}}, "", 19, TextAlign::Center, true, teal));
    // Built hidden; openCalendar fills the days and then shows it.
    window->setActive(false);
}

} // namespace fm
