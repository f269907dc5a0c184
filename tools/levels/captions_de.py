"""German captions of the official levels, by their English text. The game shows
them while German is chosen; a caption without an entry shows in English."""

CAPTIONS_DE = {
    "Click the switch to send the current to the target.":
        "Klicke den Schalter, um den Strom zum Ziel zu schicken.",
    "Cables may bend, but every switch on the way must be on.":
        "Kabel dürfen Kurven machen, aber jeder Schalter auf dem Weg muss an sein.",
    "A splitter feeds every lane, and all targets must glow at once.":
        "Ein Verteiler speist jede Bahn, und alle Ziele müssen zugleich leuchten.",
    "Never let current reach a bomb.":
        "Lass nie Strom zu einer Bombe.",
    "Click a lever to send the current down its other lane.":
        "Klicke einen Hebel, um den Strom auf seine andere Bahn zu schicken.",
    "This lever picks which of its two inputs reaches its output.":
        "Dieser Hebel wählt, welcher seiner zwei Eingänge den Ausgang erreicht.",
    "NOT turns current into nothing, and nothing into current.":
        "NICHT macht aus Strom nichts und aus nichts Strom.",
    "AND gives current only when both of its inputs have it.":
        "UND gibt nur Strom, wenn beide Eingänge Strom haben.",
    "OR gives current when at least one of its inputs has it.":
        "ODER gibt Strom, wenn mindestens einer seiner Eingänge Strom hat.",
    "XOR gives current when exactly one of its inputs has it.":
        "XOR gibt Strom, wenn genau einer seiner Eingänge Strom hat.",
    "NOR gives current only when neither of its inputs has it.":
        "NOR gibt nur Strom, wenn keiner seiner Eingänge Strom hat.",
    "Equal gives current when both of its inputs are the same.":
        "Gleich gibt Strom, wenn beide Eingänge gleich sind.",
    "If Else: current in lights the green lane, no current lights the red one.":
        "Wenn-Sonst: Strom am Eingang lässt die grüne Bahn leuchten, kein Strom die rote.",
    "This small splitter sends current three ways at once.":
        "Dieser kleine Verteiler schickt Strom zugleich in drei Richtungen.",
    "Press a plate and hold it: it passes current only while held down.":
        "Drücke eine Platte und halte sie: Sie leitet nur, solange sie gedrückt ist.",
    "A memory keeps its output on for good once current has reached it.":
        "Ein Speicher hält seinen Ausgang für immer an, sobald Strom ihn erreicht hat.",
    "A flip-flop turns its output on or off each time its input turns on.":
        "Ein Flipflop schaltet seinen Ausgang um, jedes Mal wenn sein Eingang angeht.",
    "This lever moves by itself, each time its input turns on.":
        "Dieser Hebel bewegt sich von selbst, jedes Mal wenn sein Eingang angeht.",
    "A timer blinks its output on and off while its input has current.":
        "Ein Taktgeber lässt seinen Ausgang blinken, solange sein Eingang Strom hat.",
    "A breaker cuts its line for good once its top input gets current.":
        "Ein Trenner unterbricht seine Leitung für immer, sobald sein oberer Eingang Strom bekommt.",
    "A radio sends its current to every receiver, without a cable.":
        "Ein Sender schickt seinen Strom ohne Kabel an jeden Empfänger.",
    "While a disruptor has current, no receiver hears any radio.":
        "Solange ein Störsender Strom hat, hört kein Empfänger einen Sender.",
    "A dynamic receiver hears a dynamic radio whose powered inputs match its own.":
        "Ein dynamischer Empfänger hört einen dynamischen Sender, dessen Eingänge mit Strom seinen gleichen.",
    "Click a colour box to change its colour; Equal compares colours exactly.":
        "Klicke ein Farbfeld, um seine Farbe zu ändern; Gleich vergleicht Farben genau.",
    "Give the timed bomb current before its countdown runs out.":
        "Gib der Zeitbombe Strom, bevor ihr Countdown abläuft.",
    "The lock shows its lamps in turn: light its inputs in that order.":
        "Das Schloss zeigt seine Lampen nacheinander: Gib seinen Eingängen in dieser Reihenfolge Strom.",
    "Walk the green square to the far corner with the arrows, and click the maze to see more of its paths.":
        "Führe das grüne Quadrat mit den Pfeilen in die ferne Ecke, und klicke das Labyrinth, um mehr Wege zu sehen.",
    "Set four colours and press the plate: black marks a right colour in its place, white one out of place.":
        "Stelle vier Farben ein und drücke die Platte: Schwarz heißt richtige Farbe am richtigen Platz, Weiß am falschen.",
    "Read every gate before you click: all three targets must glow together.":
        "Lies jedes Gatter, bevor du klickst: Alle drei Ziele müssen zusammen leuchten.",
    "Send one message through the air, then let it go.":
        "Schicke eine Nachricht durch die Luft, dann lass sie los.",
    "Think before you click: only one order of moves keeps the bomb quiet.":
        "Denk nach, bevor du klickst: Nur eine Reihenfolge hält die Bombe ruhig.",
    "Current runs the moment a path opens, so set every lever before it arrives.":
        "Strom fließt, sobald ein Weg offen ist: Stelle jeden Hebel, bevor er ankommt.",
    "A receiver passes the strongest colour it hears: green beats red, red beats blue.":
        "Ein Empfänger gibt die stärkste Farbe weiter, die er hört: Grün schlägt Rot, Rot schlägt Blau.",
    "A flip-flop flips each time its input turns on: light all three targets without waking the bomb.":
        "Ein Flipflop schaltet um, jedes Mal wenn sein Eingang angeht: Lass alle drei Ziele leuchten, ohne die Bombe zu wecken.",
    "Work out which switches light each lamp of the lock, then play its tune.":
        "Finde heraus, welche Schalter jede Lampe des Schlosses speisen, dann spiel seine Melodie.",
    "Each receiver hears one pattern: reach both targets' patterns but never the bomb's.":
        "Jeder Empfänger hört ein Muster: Triff die Muster beider Ziele, aber nie das der Bombe.",
    "A memory that fills cuts another lane for good, yet all three must fill.":
        "Ein Speicher, der sich füllt, trennt eine andere Bahn für immer, doch alle drei müssen sich füllen.",
    "Press only on the fast beat, and give each memory its own slow beat.":
        "Drücke nur im schnellen Takt, und gib jedem Speicher seinen eigenen langsamen Takt.",
    "Feed both timed bombs before they count down, and keep clear of the other one.":
        "Versorge beide Zeitbomben, bevor sie ablaufen, und halte dich von der anderen fern.",
    "A second bump wakes the bomb and the clock is running, so look at every layer before you step.":
        "Ein zweiter Stoß weckt die Bombe, und die Uhr läuft: Sieh dir jede Ebene an, bevor du gehst.",
    "Play the lock's tune to open the vault; its last note is the cracked code.":
        "Spiel die Melodie des Schlosses, um den Tresor zu öffnen; ihr letzter Ton ist der geknackte Code.",
    "The last machine: every trick you have learned, in the right order, against the clock.":
        "Die letzte Maschine: jeder Trick, den du gelernt hast, in der richtigen Reihenfolge, gegen die Uhr.",
    "Three lights keep time, each half as fast as the one before: count the beats before you press.":
        "Drei Lichter geben den Takt, jedes halb so schnell wie das davor: Zähle die Schläge, bevor du drückst.",
    "A memory that fills cuts another lane for good: find the one order that fills all four.":
        "Ein Speicher, der sich füllt, trennt eine andere Bahn für immer: Finde die eine Reihenfolge, die alle vier füllt.",
    "Learn what each switch does to the lamps before you play the tune, and never let the top two meet.":
        "Finde heraus, was jeder Schalter mit den Lampen macht, bevor du die Melodie spielst, und lass die oberen zwei nie zusammenkommen.",
    "A flip-flop turning on flips the next one too, and the bomb watches the first and the last.":
        "Ein Flipflop, das angeht, schaltet auch das nächste um, und die Bombe beobachtet das erste und das letzte.",
    "The lowest lamp is a memory: once lit it stays lit, so the tune must never need it dark again.":
        "Die unterste Lampe ist ein Speicher: Einmal an, bleibt sie an, also darf die Melodie sie danach nie dunkel brauchen.",
    "Each flip-flop carries into the next: count your way there without lighting the last two at once.":
        "Jedes Flipflop gibt an das nächste weiter: Zähle dich ans Ziel, ohne die letzten zwei zugleich leuchten zu lassen.",
    "The lock hears the air as well as the wires; the bomb hears the air and the middle switch together.":
        "Das Schloss hört die Luft ebenso wie die Kabel; die Bombe hört die Luft und den mittleren Schalter zusammen.",
    "Leave the top two switches both off for a moment and the breaker cuts the lock off for good.":
        "Sind die oberen zwei Schalter auch nur einen Moment beide aus, trennt der Trenner das Schloss für immer ab.",
    "The lowest lamp is a flip-flop: it changes only when its switch turns on.":
        "Die unterste Lampe ist ein Flipflop: Sie wechselt nur, wenn ihr Schalter angeht.",
    "Lamps see any colour, Equal sees which one: a box passes every colour on its way round.":
        "Lampen sehen jede Farbe, Gleich sieht welche: Ein Farbfeld durchläuft auf seinem Weg jede Farbe.",
    # the hard chapter (hard_chapter.py)
    "Each receiver waits for its own pattern; a memory that fills may cut another one's line.":
        "Jeder Empfänger wartet auf sein eigenes Muster; ein Speicher, der sich füllt, kann die Leitung eines anderen trennen.",
    "A filled memory cuts another line for good: find the order, and lay the track before each run.":
        "Ein gefüllter Speicher trennt eine andere Leitung für immer: Finde die Reihenfolge und stelle die Weichen vor jeder Fahrt.",
    "Each memory keeps the first colour it sees, and each bomb lets only its own colour pass.":
        "Jeder Speicher behält die erste Farbe, die er sieht, und jede Bombe lässt nur ihre eigene Farbe durch.",
    "The air carries only its strongest colour, and a disruptor keeps it quiet.":
        "Die Luft trägt nur ihre stärkste Farbe, und ein Störsender hält sie still.",
    "The second lock hears the first one open: its tune asks for that twice.":
        "Das zweite Schloss hört das erste aufgehen: Seine Melodie verlangt das zweimal.",
    "Each lamp hears one pattern on the air: a dark note can be held over many clicks.":
        "Jede Lampe hört ein Muster in der Luft: Ein dunkler Ton lässt sich über viele Klicks halten.",
    "A flip-flop turning on flips the next one too; a switch kicks its own only while the one before is off.":
        "Ein Flipflop, das angeht, schaltet auch das nächste um; ein Schalter stößt sein eigenes nur an, solange das davor aus ist.",
    "One bump opens the way, a second one is the end.":
        "Ein Stoß öffnet den Weg, ein zweiter ist das Ende.",
    "Everything you have learned, in one machine: each part you light powers the next.":
        "Alles, was du gelernt hast, in einer Maschine: Jeder Teil, den du zum Leuchten bringst, speist den nächsten.",
}
