// The user manual, in the HTML the viewer knows: font with color and size,
// b, i, kbd, br, p, center, img, a with href and name, ul and li, and &gt;.
#include "manual/manual_language.h"

// The text starts in the body, with no html, head or body tag, which anasynt() accepts; the
// default colours then hold. Tag and attribute names must be lower case, as get_code() compares
// them exactly, and values stand without quotes, which the lexer would keep as part of them. An
// href such as "#cw" needs a name=cw somewhere in the text, or its link leads nowhere. The size of
// a font tag is added to the current size. The raw string ends at the first closing bracket
// followed by html and a quote, so the text must not contain that sequence.
extern const char _html_man[] = R"html(<p>
<font color=#000080 size=4><b>1. Overview</b></font>
<p>
Torvane simulates the spread of an epidemic over the 96 departments of
metropolitan France and shows it on a map, day after day. You choose how the
simulation is made, whether a quarantine is imposed, and the figures that
describe the disease; the program then computes up to several years of
epidemic in a few seconds and lets you replay them.
<p>
<b>How the model works.</b> Each department holds its population in four age
brackets: 0-25, 26-50, 51-75 and 76 years and over. Hour by hour, healthy
people can be contaminated at home, at work or in public transportation,
depending on the hour of the day and on how many contagious people the
department counted the day before. A contaminated person incubates for
<b>5 days</b>, then falls ill for a number of days that depends on the age
bracket (7, 8, 10 and 14 days by default). Contaminated people are
contagious while they incubate and during their first three days of illness;
after that only a small share of the ill still is. Those who reach the last day of a 14-day illness may die, the others
recover and are immune. Ill people count as hospitalised from their eleventh
day of illness. Every day, a share of the healthy and incubating people of
each department travels to the other departments of its region, and a share
of the people of each regional capital travels to the other capitals. A
quarantine keeps people at home for more hours of the day, closes public
transportation and stops the travel from the departments under quarantine to
the rest of their region.
<p>
The simulation is either <i>stochastic</i>, where every transfer of people is
a whole number drawn at random, so that two runs differ, or
<i>deterministic</i>, where people are counted in fractions and nothing is
drawn at random. Two deterministic runs in a row may still differ by a few
people: the direction in which travellers go round each region changes every
day and carries over from one run to the next, so a run can start in the
other direction than the one before it. With the default parameters,
consecutive deterministic runs alternate between two results a few deaths
apart.
<p>
<font color=#000080 size=4><b>1.1. Quick start</b></font>
<p>
Start the program with the command <kbd>torvane</kbd>. The main window opens
on the map of France, still empty. Choose <font color=#800000>Simulation
-&gt; Restart</font> (<kbd>Ctrl+L</kbd>): a run is made with the built-in
parameters, and the map shows the number of deceased people in each
department on the last simulated day. Move the <b>Day number</b> slider to go
back in time.
<p>
This manual is the <font color=#800000>Help -&gt; User manual</font> command
(<kbd>Ctrl+U</kbd>). Scroll it with the mouse wheel, the arrow keys,
<kbd>Page Up</kbd>, <kbd>Page Down</kbd>, <kbd>Home</kbd> and
<kbd>End</kbd>, or with the scroll bar that appears when the pointer comes
near the right edge of the window. Blue underlined words are links: click
them to jump to the part of the manual they name. <kbd>Escape</kbd> closes the
window.
<p>
<font color=#000080 size=4><b>1.2. Anatomy of the main window</b></font>
<p>
<center><img src=/tmp/main-window.png></center>
<p>
From top to bottom, the main window holds the menu bar, the <b>Day
number</b> slider and the map. The regions are painted in colour and the
departments outlined, each with its name. After a run, every department whose
count is not zero carries a disc with that count; the disc grows with the
number and changes colour: light blue below 10, cyan up to 99, yellow-green up
to 499, orange up to 949, red-orange up to 9999 and red from 10000 on. The
heading at the top left gives the date of the day shown, the total for the
whole country and the state shown (on two lines when it is too long for the
map). The departments around Paris (Paris,
Hauts-de-Seine, Seine-Saint-Denis and Val-de-Marne, in Île-de-France) are too
small to read: they are drawn a second time, enlarged, at the top left of the
map. Corsica is drawn in the Atlantic, on the left.
<p>
The <b>Day number</b> slider replays the run: drag it, or click it and use the
arrow keys, to show any day from the first to the last. The last day of a run
is dated today. The map follows the slider, and so do the open
<a href=#cw>curve windows</a>.
<p>
<center><img src=/tmp/detail.png></center>
<p>
<a name=cw></a>A click on a department opens its curve window: the daily counts
of the department from the first day of the run to the day shown, up to the
simulation length set in the <a href=#param>parameters dialog</a>. A click
outside the departments opens the curves of the whole country, under the name
FRANCE.
<p>
<center><img src=/tmp/curves-window.png></center>
<p>
The blue curve gives the contaminated people, the red one the ill people, the
green one the hospitalised and the black one the deceased. The horizontal axis
counts the days, the vertical axis the people. The curves are computed hour by
hour and shown day by day. In the curve window, the mouse wheel and the keys
<kbd>+</kbd> and <kbd>-</kbd> change the vertical scale, and the space bar
brings back the scale that fits the curves.
<p>
Three small toggles under the window's title change what it shows; each is
off at first:
<ul>
<li><b>log</b> (the key <kbd>L</kbd>): a logarithmic vertical scale, with
ticks at 1, 10, 100 and so on (2 and 5 between them when there is room), so
that a few deaths read beside millions of contagious people; counts below 1 lie
on the axis.</li>
<li><b>R</b> (the key <kbd>R</kbd>): a strip under the curves with
<b>R(t)</b>, the reproduction number of the epidemic on each day, on its own
scale from 0, with a dashed line at 1 (for an ensemble, the median of its
runs with a light band from the 5 % to the 95 % run). Above 1 the epidemic
grows, below 1 it recedes; see <a href=#reff>R(t)</a> below.</li>
<li><b>this state only</b>: only the state the map shows, with its band, its
reference and its recorded dots, scaled to them.</li>
</ul>
With the recorded statistics and a start date the time axis reads dates, from
18/03/2020.
<p>
<center><img src=/tmp/curves-log-r.png></center>
<p>
<a name=reff></a><b>R(t)</b> is computed from the model's own infections: the
people newly infected on a day divided by the people infected on the days
before, each day weighted by the share of a person's contagiousness that falls
that many days after being infected. In the model, a person infected on day 0
is counted as contagious from day 1 to day 5 (incubation), then fully on days 6
to 8 (the first three days of illness) and, at the rate <b>Contagious patients
(%)</b>, from day 9 to the end of the illness, whose length depends on the
age bracket (<b>Illness duration</b>); the brackets weigh as their people do.
On the first day, with no infections before it, R(t) is not defined and is
not drawn. At the very end of a run, when only a few people a day are still
infected, R(t) jumps about: it counts people, not an epidemic. For the whole
country the new infections are read from the fall of the healthy people. A
department's healthy and incubating people travel too, far more of them each
day than it has infections: there the people newly infected in the department
are counted where they are infected, and divided by the contagiousness of the
people contagious in it the day before (travellers included), who set its
contagion that day.
<p>
<font color=#000080 size=4><b>1.3. Commands</b></font>
<p>
The commands of the menu bar, in menu order, with their keyboard shortcuts:
<ul>
<li><font color=#800000>File -&gt; PNG Snapshot...</font> and
<font color=#800000>File -&gt; JPG Snapshot...</font><br>
Save the map as it is shown, with its heading, names and discs, as a PNG or
a JPEG picture. A file dialog asks for the name of the file.
</li>
<li><a name=param></a><font color=#800000>File -&gt; Options...</font>
(<kbd>Ctrl+P</kbd>)<br>
Opens the parameters dialog, where you set the figures that describe the
disease and the start of the epidemic. Percentages are written in percent.
<p>
<center><img src=/tmp/settings.png></center>
<p>
The dialog has three groups:
<ul>
<li><font color=#0000b0>Population data</font>: one row per age bracket.
<b>Lethality rate (%)</b> is the share of the people with a severe form who
die. Deaths happen only on the 14th day of illness, so the rate of an age
bracket has an effect only when its illness lasts 14 days: with the default
durations (7, 8, 10 and 14 days) only the rate of the 76+ bracket matters; <b>Illness duration (days)</b> is how long
the illness lasts, from 1 to 14 days; <b>Local travel (%)</b> is the share of
the healthy and incubating people who travel each day to the other departments
of their region; <b>Remote travel (%)</b> is the share of the healthy and
incubating people of a regional capital who travel each day to the other
capitals.
</li>
<li><font color=#0000b0>Contagion rates</font>: the share of the healthy
people contaminated in one hour, in percent per hour, at <b>Home</b>, at the
<b>Workplace</b> and in <b>Public transportation</b>; the actual rate grows
with the share of contagious people in the department.
</li>
<li><font color=#0000b0>Global parameters</font>: <b>Contagious patients
(%)</b> is the share of the ill people who stay contagious after their third
day of illness; <b>Severe form (%)</b> is the share of the ill people who have
a severe form of the disease; <b>Initial number of infected people</b> gives
the number of people contaminated on the first day in each department: choose
the department in the menu, type the number and press <b>Set</b>;
<b>Simulation length (days)</b> is the number of days a run lasts at most.
</li>
</ul>
<b>Reset</b> brings back the built-in values, <b>Save</b> and <b>Load</b>
write and read them as a small text file, <b>Cancel</b> closes the dialog
without changing anything and <b>Submit</b> applies the values and starts a
new run. A number may be typed with your language's decimal separator (a
comma in French); it is kept and saved with a point, as parameter files
always write numbers. A file whose values are not all numbers, with nothing
after them (<kbd>0,5</kbd> or <kbd>20%</kbd>), is not loaded: a message
window names its line.
</li>
<li><font color=#800000>File -&gt; Export CSV...</font> (<kbd>Ctrl+X</kbd>)<br>
Saves what is shown as a CSV file, one line per department and day, with the
official department codes, exactly as the headless runner
<kbd>torvane-sim --dept all</kbd> prints it: the six counts of a run or a
mean, or for an ensemble the mean, 5 %, median and 95 % of each state, as
<kbd>torvane-sim --ensemble 100 --seed S --dept all</kbd> prints them. The file
is written beside the chosen name first and only then put in its place, so a
failed save never destroys a file that was there; a failure is shown in a
message window with its reason (see 1.6, Files).
</li>
<li><font color=#800000>File -&gt; Export animation...</font>
(<kbd>Shift+Ctrl+X</kbd>)<br>
Saves the map from the first day to the last, as it is shown (the state,
the zoom, the heading with its date), one picture a day, as a film for slides
or a web page: an animated GIF when the name ends in <kbd>.gif</kbd>, an MP4
video (H.264, 25 frames a second, which every presentation program and browser
plays) when it ends in <kbd>.mp4</kbd>. The film runs at the speed chosen in
<font color=#800000>View -&gt; Play speed</font> (5, 10, 20 or 40 days a
second) and holds the last day one second more; the GIF loops. A bar shows the
days written, <kbd>Escape</kbd> cancels and leaves no file. The first run
after start (274 days) at the normal zoom and speed makes a GIF of about 1.6
megabytes, which keeps every pixel of the map, and an MP4 of about 1.9. As with
the other saves, the film is written beside the chosen name and only then put
in its place; a failure is shown in a message window. The pictures are drawn
apart from the screen, so the film is whole even when the window is partly off
the screen.
</li>
<li><font color=#800000>File -&gt; Quit</font> (<kbd>Ctrl+Q</kbd>)<br>
Ends the program.
</li>
<li><font color=#800000>Simulation -&gt; Restart</font> (<kbd>Ctrl+L</kbd>)<br>
Makes a new run with the current parameters and shows its last day. In the
stochastic method every run is different.
</li>
<li><font color=#800000>Simulation -&gt; Mean of 10</font> (<kbd>Ctrl+M</kbd>)<br>
Makes ten runs in a row and shows the mean of their daily counts.
</li>
<li><font color=#800000>Simulation -&gt; Stochastic</font> (<kbd>Ctrl+S</kbd>)
and <font color=#800000>Simulation -&gt; Deterministic</font>
(<kbd>Ctrl+E</kbd>)<br>
Choose the method of the next runs, drawn at random or computed in fractions
of people, and start a new run. The method in use is marked in the menu.
</li>
<li><font color=#800000>Simulation -&gt; Start date...</font> (<kbd>Ctrl+T</kbd>)<br>
Asks for the calendar date of the first simulated day, written DD/MM/YYYY, or
nothing to go back to the usual dates, where the last simulated day is today.
With a start date, the heading dates each day from it, the time axis of the
curve windows reads dates (such as 18/03) instead of day numbers, and while
the map shows the deceased people the curve windows also show the recorded
hospital deaths of 2020 as dots on their own dates, from 18/03/2020 to
13/07/2020: set the date, change the parameters and see how close the model
comes to what was recorded. The recorded deaths are those of hospitals only,
fewer than all the deaths the model counts.
</li>
<li><font color=#800000>Simulation -&gt; Ensemble of 100</font> (<kbd>Ctrl+B</kbd>)<br>
Makes 100 stochastic runs with the current parameters and quarantine, the
first ensemble after the start of the program from seed 1, the next from
seed 2, and so on (after <font color=#800000>View -&gt; Keep as
reference</font>, from the reference's seed again); <kbd>torvane-sim --ensemble 100 --seed S</kbd> makes the
same runs. A bar shows the runs made where the heading is; the window stays
usable meanwhile and <kbd>Escape</kbd> cancels, leaving what was shown. The
map then shows, for each department, the median of the 100 runs, and the
heading reads, for example, <i>Ensemble of 100, seed 1 (date): 2130 deceased,
90 % between 1987 and 2301</i>: the median of the whole country and the range
in which 90 of the 100 runs fall. The <b>Day number</b> slider replays the
medians, and the curve windows draw each median with a light band of its
colour from the 5 % to the 95 % run:
<p>
<center><img src=/tmp/curves-band.png></center>
<p>
Here a soft quarantine (plain lines and filled bands) is compared with no
quarantine kept as a reference (dashed lines, dashed band edges).
</li>
<li><font color=#800000>Simulation -&gt; Fit to recorded deaths...</font>
(<kbd>Ctrl+G</kbd>)<br>
Opens a small window that fits the model to the recorded hospital deaths of
2020: see <b>1.5. Fitting the model to the recorded deaths</b>.
</li>
<li><font color=#800000>Simulation -&gt; Plan quarantine...</font>
(<kbd>Shift+Ctrl+P</kbd>)<br>
Opens the quarantine planner, which tries every quarantine start and length of
a grid at once: see <b>1.7. Planning a quarantine</b>.
</li>
<li><font color=#800000>Simulation -&gt; Measures...</font><br>
Opens the list of the periods of measures, to add, change and remove
quarantines by period and by department: see <b>1.8. Measures over time</b>.
</li>
<li><font color=#800000>Methods -&gt; None</font> (<kbd>Ctrl+N</kbd>),
<font color=#800000>Methods -&gt; Soft Quarantine</font> (<kbd>Ctrl+O</kbd>)
and <font color=#800000>Methods -&gt; Full Quarantine</font>
(<kbd>Ctrl+F</kbd>)<br>
Choose the quarantine policy and start a new run. Without quarantine people
spend part of the day at work and two hours a day in public transportation. A
soft quarantine closes public transportation and keeps people at home for
part of the working hours; a full quarantine leaves one hour of work a day.
In both, nobody travels from a department under quarantine to the other
departments of its region. With a
quarantine, two more sliders appear under the <b>Day number</b> slider:
<p>
<center><img src=/tmp/sliders.png></center>
<p>
<b>Quarantine start</b> is the day the quarantine begins (0 to 180) and
<b>Quarantine length</b> the number of days it lasts (1 to 90). Every move of
these sliders starts a new run.
</li>
<li><font color=#800000>View -&gt; Reset zoom</font> (<kbd>Ctrl+0</kbd>),
<font color=#800000>View -&gt; Zoom In</font> (<kbd>Ctrl++</kbd> or
<kbd>Ctrl+=</kbd>) and <font color=#800000>View -&gt; Zoom Out</font>
(<kbd>Ctrl+-</kbd>)<br>
Enlarge or reduce the map and the window by steps of 10 %, from 50 % to
150 % of the normal size, or bring back the normal size. The new size is shown
for a second in the middle of the screen.
</li>
<li><font color=#800000>View -&gt; Real stats</font> (<kbd>Ctrl+R</kbd>)<br>
Shows the recorded numbers of people deceased in hospital in each department,
from 18 March 2020 to 13 July 2020, the same way the simulation is shown: the
<b>Day number</b> slider replays the 118 recorded days and the curve windows
show the recorded deaths.
</li>
<li><font color=#800000>View -&gt; Deceased</font> (<kbd>Ctrl+D</kbd>),
<font color=#800000>View -&gt; Contaminated</font> (<kbd>Ctrl+C</kbd>),
<font color=#800000>View -&gt; Hospitalised</font> (<kbd>Ctrl+H</kbd>) and
<font color=#800000>View -&gt; Ill</font> (<kbd>Ctrl+I</kbd>)<br>
Choose the state that the map shows: the deceased people, the contaminated
people, who are the contagious ones (all who incubate, the ill in their first
three days of illness, and the later ill weighted by the share of contagious
patients), the hospitalised people or all the ill people.
</li>
<li><font color=#800000>View -&gt; Keep as reference</font> (<kbd>Ctrl+K</kbd>) and
<font color=#800000>View -&gt; Clear reference</font> (<kbd>Ctrl+J</kbd>)<br>
Keep what is shown now, a run, a mean or an ensemble, to compare the next
results with it, or drop it. While a reference is kept, the curve windows
also draw it in dashed lines of the same colours (an ensemble's band as dashed
edges), and the heading ends with <i>(reference: M)</i>, the reference's figure
for the whole country on the same day. To see what a quarantine changes, keep
a run without quarantine, choose a quarantine and look. A legend in the curve
window names what it draws.
<p>
When an ensemble is kept, the next ensemble starts from its seed, so that
member k of both draws the same random numbers: make an ensemble, keep it,
choose a quarantine and make the ensemble again. The heading then also gives
the difference member by member, <i>(reference: M; difference −D, 90 %
between A and B)</i>: the median of the members' differences (the shown
results minus the reference) and the range in which 90 % of them fall.
</li>
<li><font color=#800000>View -&gt; Difference from reference</font><br>
Switches on or off, in the curve window of the whole country, a strip under
the curves with that difference day by day for the state the map shows: the
median of the members' differences with a light band from the 5 % to the
95 % one, on its own scale with a dashed line at 0. Below the line the shown
results count fewer people than the reference. The strip is there only when
the reference and the shown results are ensembles of the same size and seed;
otherwise, and in a department's curve window (the members' totals are kept
for the whole country only), nothing is added.
</li>
<li><font color=#800000>View -&gt; Play</font> (<kbd>Space</kbd>)<br>
Plays the days on the map: the <b>Day number</b> slider moves on by itself
from the day shown (from the first day when the last is shown), and the map,
the heading and the open curve windows follow. <kbd>Space</kbd> again pauses;
the play stops at the last day, and also when you move the slider, when a
command makes new results (a restart, a mean, an ensemble, the recorded
statistics, a change of parameters, quarantine or method), or when a dialog
opens. The window answers as usual while it plays.
</li>
<li><font color=#800000>View -&gt; Play speed</font><br>
The speed of the play and of exported films: 5, 10 (at first), 20 or 40 days
a second.
</li>
<li><font color=#800000>Help -&gt; User manual</font> (<kbd>Ctrl+U</kbd>)<br>
Opens this manual.
</li>
<li><font color=#800000>Help -&gt; About</font> (<kbd>Ctrl+A</kbd>)<br>
Shows the name and version of the program and its credits. A click closes
it.
</li>
</ul>
<p>
<font color=#000080 size=4><b>1.4. Sources</b></font>
<p>
The outlines of the departments on the map come from the <i>svg-maps</i>
drawing of the French departments (licence CC BY 4.0), fitted and coloured for
Torvane. The recorded deaths of 2020 are the open hospital data of
Santé publique France (Licence Ouverte 2.0).
<p>
<font color=#000080 size=4><b>1.5. Fitting the model to the recorded deaths</b></font>
<p>
<font color=#800000>Simulation -&gt; Fit to recorded deaths...</font> searches
the values with which the model comes closest to the recorded hospital deaths
of 2020, department by department and day by day. Three quantities are
fitted, and each can be held as it is by unticking it:
<ul>
<li><b>Start date</b>: the calendar date of the first simulated day, from 120
days before the first recorded day (18/03/2020) up to that day. Held fixed, it
is the date of day 0 set with <font color=#800000>Simulation -&gt; Start
date...</font></li>
<li><b>Contagion factor</b>: one factor, from 0.05 to 20, on the three
contagion rates of the parameters (home, workplace, public transportation).</li>
<li><b>76+ lethality</b>: the lethality rate of the 76+ bracket, 0.001 to 100 %.
The three younger brackets follow it in the shape chosen under <b>Lethality
across ages</b> (below): the fit scales the four lethalities together.</li>
</ul>
The quarantine is held in calendar terms: it starts on the date given in the
window (17/03/2020 at first) and lasts the number of days given, with the
policy chosen. <b>Model</b> chooses what a trial runs: one deterministic run,
or the mean of 10 stochastic members (the first ten members of
<font color=#800000>Simulation -&gt; Ensemble of 100</font> with seed 1, the
same ten for every trial, so that trials differ only by their values). It
starts as the method of the main window: fit the model you run, since the
deterministic run is only an approximation of the stochastic model (with the
built-in parameters it dies out sooner and makes fewer deaths). A stochastic
fit first makes the deterministic one, then searches near it; it takes a few
times longer. <b>on</b> chooses what is compared: every department's deaths
(each department-day counts once), or the national deaths (the departments
summed by date first). The department level asks the model to place the
epidemic in the right departments, and lets the many small departments weigh
as much as the large ones; the national level asks only for the size and
timing of the country's epidemic, which is the better question when the
fitted run is meant for national totals or a forecast of them, or when the
department counts are too small or too unevenly recorded to trust one by one.
With the measures of 2020 the national level is chosen first: fitted to every
department's deaths, the run's first cases start epidemics in departments that
recorded almost none, and the fit answers with a far larger epidemic
everywhere (most of France infected by July, against about 6 % at the national
level).
<p>
<b>Measures</b> chooses what the quarantine is. By default, the recorded
deaths being those of 2020, it is <b>France 2020</b>; the other choice, or
a change to the quarantine fields above (which switches to it), is the
quarantine above kept by everyone, as in the main window and as the fit of
earlier versions. <b>France 2020</b> holds the measures France took: a full lockdown from 17/03/2020 to 10/05/2020, then
from 11/05/2020 to the last recorded day a soft regime (the "progressive
deconfinement" reopened schools in half classes and most shops with limits,
sent part of the workers back and forbade trips beyond 100 km until 02/06,
while bars, restaurants and venues stayed shut: half days at work and no
travel within the region, which is the soft policy). The fit then adjusts
each period's <b>compliance</b>, the share of people who keep to it, from 0
to 100 %: each hour a share c of a department's people are infected as under
the policy and the rest as without it, and its travel within the region is
scaled by 1 - c. What each period keeps of the transmission is thus fitted,
not assumed. A period that starts after the last recorded day cannot be seen
in the data and is held at 100 %. The search then also searches the
compliances from the best start dates and scans every start date again at
those found (twice), which makes a fit two to three times longer.
<p>
<b>Lethality across ages</b> chooses the shape held while the lethality is
scaled: by default the published shape of France 2020, or the parameter
set's own (its four lethalities in proportion). The published shape is the
infection fatality by age estimated for France in spring 2020 by Salje et
al. ("Estimating the burden of SARS-CoV-2 in France", Science 369, 208-211,
2020, table 1): 0.001 % under 20 years, 0.005 % at 20-29, 0.02 % at 30-39,
0.05 % at 40-49, 0.2 % at 50-59, 0.7 % at 60-69, 1.9 % at 70-79 and 8.3 %
from 80. The program's brackets cut the ages elsewhere, so each takes the
mean of the classes it covers, weighted by their people: under 76 every year
of age counts alike (the French age pyramid is nearly flat there), and the
76+ weighs the 76-79 year olds (about 2.2 million people) against the 80+
(about 4.1 million). That gives 0.0019 % for 0-25, 0.037 % for 26-50,
0.81 % for 51-75 and 6.1 % for 76+. In the model every contaminated person
falls ill after five days of incubation and stays ill for the bracket's
illness duration; deaths are taken only from the people leaving their 14th
day of illness, a share equal to the lethality times the share of severe
forms (20 % by default). A bracket's infection fatality is therefore its
lethality times the share of severe forms when its illness lasts 14 days,
and nothing otherwise; the lethalities take the published ratios: the 76+
is what the fit finds and the others that times 0.0003, 0.006 and 0.13.
With the built-in durations (7, 8 and 10 days under 76) only the 76+ die,
whatever the younger lethalities: the fit then puts every recorded death on
the 76+, and the table below shows no deaths under 76. Give the younger
brackets 14 days of illness in the parameters to let them die as the
published shape says. With either shape the fit cannot make the lethality
fall with age unless the parameter set's own shape does.
<p>
The search scans every other start date, at each the contagion factors on a
log scale with the 76+ lethality that best scales the run (the deaths respond
to it almost in proportion), then searches along the valley of good fits
(more contagion with less lethality gives nearly the same deaths) from the
five best start dates with NLopt's DIRECT-L and polishes the best with
BOBYQA. The result is the best trial run: never worse than the values it
started from. The runs are made with the other parameters as they are; the
program's own run is not touched. The trials run on every processor the
program may use, and the result does not depend on how many.
<b>Fit</b> starts the
search; the bar shows how far it has come, and <b>Cancel</b> or the Escape key
stops it, keeping the best values found so far. The window then gives the
three values, the <b>objective</b> (the mean, over all the recorded
department-days, or dates at the national level, of the squared difference
between the logarithms of one plus the simulated and one plus the recorded
deaths: 0 would be a perfect match) and the deaths of the whole country in
the fitted run (red line; the members' mean for a stochastic fit) against the
recorded ones (black dots).
<p>
Under the values a table gives what the fitted run (the members' mean for a
stochastic fit) says about the epidemic, beside what was recorded: the
reproduction number before the measures and under the quarantine (the run's
own R(t), national, as the curve window's R strip computes it, averaged over
the days before the quarantine and over its days), the share of people ever
infected on the quarantine's last day and on the last recorded day, the
infection fatality overall and by bracket (0-25 / 26-50 / 51-75 / 76+, the
share of the infected who die, at the end of the run), the national deaths on
the last recorded day and the largest deaths of one day, with its date. None
of these figures is given to the fit: they are what to check it against.
<p>
<b>Intervals</b> draws a profile for each fitted quantity and for each
period's fitted compliance, in the column at the window's right: the quantity is
held at values walking out from the optimum, the others are fitted again
near it, and the small plot shows the best objective at each value (the red
line marks the optimum). A flat profile means the data cannot pin that
quantity down. The walk goes on until the profile rises past the threshold
or the quantity's range ends (the start date 120 days before the first
recorded day, the contagion factor 0.05 and 20, the lethality 0.001 and
100 %, a compliance 0 and 100 %); an end the range cuts with the profile still under the threshold is
open, the data rule out nothing beyond it: the window writes it with a
≤ or a + (as the range's end), in its text and under the plot; the runner leaves it empty. The 95 % interval (blue band) is the range of values whose
profile stays within a threshold above the optimum. The threshold is 1.96
times the standard deviation, over 10 stochastic members at the optimum, of
each member's own objective: a value whose best fit is worse than the optimum
by less than the model's own randomness moves the objective cannot be told
from it. The recorded deaths are cumulative counts, so the error of one day
runs on into all the following days; a textbook likelihood that treats every
department-day as an independent measurement would give intervals many times
too narrow, and this threshold does not. What the intervals do not cover:
the other parameters, held as they are; the quarantine, assumed known; and
whatever the model cannot do (the data are hospital deaths, the model counts
all deaths). They say how sure the values are for this model, not how sure
the model is. On data made by the model itself they were checked with
<b>fit_coverage</b> (in tools/), which fits 20 data sets made by single
stochastic members at known values.
<p>
<b>Forecast</b> runs an ensemble of 100 stochastic runs at the fitted values
(seeds as the ensemble command gives them) and draws the 5-95 % band of the
national deaths and its median against the recorded dots, up to the last
recorded day or the end of the measures, whichever is later: past it the
runs would go on with no measures at all, an epidemic let loose that neither
the data nor the measures speak for. After <b>Intervals</b>, each of the 100 runs is made at values drawn
along the profiles instead, so that the band carries how sure the fitted
values are and not only the model's randomness: run m takes the fitted
quantities' profiles in turn, and on its profile a value with the weight a
normal law gives it (the threshold read as 1.96 standard deviations) times
the span of values the point stands for; the other values are those fitted
again at that point, so every draw lies in the valley of good fits. This is
an approximation of the posterior: it leaves out how the quantities vary
together beyond what each profile's refits follow. The runs are of the
model that was fitted: stochastic members after a stochastic fit, so the band
also holds the model's randomness, as the recorded deaths hold theirs; the
deterministic run after a deterministic fit, whose values are that model's
(stochastic members at them run a model whose mean lies well above it, and on
data made by one stochastic member, fitted on its first 45 days, such a band
held only 17 to 26 of the 73 later days). A period of measures that starts
after the last recorded day cannot be seen in the data: each run draws its
compliance evenly from 0 to 100 %. <b>Apply</b> puts the fitted contagion rates and 76+ lethality into the
parameters, sets the start date and the quarantine, and shows the model that
was fitted: after a deterministic fit the method becomes Deterministic and the
fitted run is shown; after a stochastic fit the method stays Stochastic and
the ensemble of the fit's 10 members is shown. The result is then marked as
applied and Apply waits for a new fit (a second Apply would have multiplied
the contagion rates again). Apply then closes the fit window, so that the main
window shows what was applied. <b>Close</b> closes it and changes nothing.
<p>
What the fit can tell: the start date, spread and lethality with which this
model, with all its other parameters as they are, best follows the shape and
size of the recorded deaths. What it cannot tell: the recorded numbers are
deaths in hospital only, while the model counts all its deaths, so the fitted
lethality is lower than a true lethality would be; one factor on the three
contagion rates cannot give the epidemic a different shape at home, at work
and in transport, nor change with time beyond the quarantine, so a good fit
says that the model can follow the data, not that its mechanisms are those of
2020. With the built-in parameters the fitted run rises faster and stops
sooner than the recorded deaths. The same fit runs from the command line:
<b>torvane-sim --fit</b>, which also reads deaths from a file of its own.
Its default trial is one deterministic run, for its cost; the model is
stochastic and a deterministic fit of it is biased (on data made by
stochastic members its 95 % intervals held the truth in 1 of 9 sets), so it
says so, and values to report come from <b>--fit-method stochastic</b>.
<p>
<b>What the 2020 data say</b>. <b>File &gt; Examples &gt; France, spring 2020</b> opens in one step
the deterministic national fit with the measures of 2020 (start 04/02/2020, lockdown kept by
62.5 %): its run, dated, with the country's deaths beside the recorded ones. Three stochastic fits of the built-in data
(published shape of lethality), beside what was published for France (Salje
et al., above; the first version of the article gives 4.4 % infected by
11/05/2020, R 2.90 before and 0.67 under the lockdown): A, the measures of
2020 at the national level, the fit window's default (start 03/02/2020,
contagion factor 1.30, 76+ lethality 16.8 %, lockdown compliance 62 %; the
soft regime's compliance 98 %, its interval from 90 % to the range's end); B, the measures
of 2020 on every department (14/02/2020, 2.07, 5.92 %, compliances 96 and
97 %); C, the quarantine kept by everyone on every department (13/02/2020,
2.06, 4.88 %).
<ul>
<li>people ever infected by 10/05/2020: 4.4 % published (2.8 to 7.2 %);
A 11.2 %, B 26.8 %, C 29.7 %;</li>
<li>ever infected by 13/07/2020: A 13.2 %, B 27.2 %, C 43.2 %;</li>
<li>R before 17/03: 2.90 published; A 2.04, B 3.09, C 3.05;</li>
<li>R under the lockdown: 0.67 published; A 0.78, B 0.32, C 0.23;</li>
<li>R from 11/05: A 1.03, B 1.62;</li>
<li>hospital deaths on 13/07/2020: 19,443 recorded; A 20,268, B 15,039,
C 14,620;</li>
<li>largest deaths of one day: 604 on 06/04 recorded; A 955, B 2,405,
C 2,257, all on 04/04;</li>
<li>infection fatality of the 76+: 6.1 % published; A 3.4 %, B 1.2 %,
C 1.0 %; of all ages: 0.5 % published (0.3 to 0.9 %); A 0.32 %, B 0.11 %,
C 0.09 %.</li>
</ul>
The runner's default, <b>torvane-sim --fit</b>, is the deterministic fit of A:
5.1 % infected by 10/05/2020 and 6.2 % by 13/07, R 1.93 before the measures
and 0.78 under the lockdown, 20,446 deaths on 13/07 and 934 at the peak, an
infection fatality of 0.78 %.
With the measures of 2020 and the national deaths (A), the fitted run
follows the recorded curve to 13/07 (20,268 deaths against 19,443, a mean
squared log error of 0.0050 over the 118 dates) and the lockdown keeps
38 % of the transmission, near the published 23 %; the share infected is
two and a half times the published one, within a factor two of its upper end.
<b>But it is not the best fit there is.</b> The search finds the best of the
valley it starts in, a lockdown kept by about 62 %. Held at a lower
compliance, the same deterministic fit of the national deaths scores far
better: 0.0016 at 30 %, 0.0014 at 40 %, 0.0019 at 45 %, against 0.0054 for
the runner's default. Those runs infect 65 to 77 % of France by 13/07, with
a 76+ lethality of 2.2 to 2.8 % and an infection fatality of 0.04 to 0.05 %: an
epidemic that stops because nearly everyone has had it. The recorded deaths
alone favour that epidemic; the serology rules it out, and it is not given to
the fit. Spreading the day of death (below) does not change this: held at
50 %, such a fit scores 0.0004 with 77 % infected. Nor do the measures of
the week before the lockdown: with a soft period from 08/03, its compliance
fitted too (<b>torvane-sim --fit --measure soft:08/03/2020:9 --measure
full:17/03/2020:55 --measure soft:11/05/2020:64</b>), the search infects
4.4 % by 10/05, with an infection fatality of 0.87 % but 23,109 deaths by
13/07, and scores 0.0049; held at 40 %, the lockdown's compliance scores
0.0009 with 73 % infected. So read A as the fit of
an epidemic held by the lockdown, not as what the deaths prove. The
differences below come from the model:
<ul>
<li><b>Who dies.</b> Deaths are taken only from people leaving their 14th
day of illness, and the built-in illness lasts 7, 8 and 10 days under 76:
only the 76+ die (the fatality by bracket reads 0 / 0 / 0 / 2.9 %). Every
recorded death must come from the 76+ infected, so the fit lowers their
fatality (2.9 % against 6.1 %) and infects more people; with 14 days of
illness for every bracket the published shape would apply to all ages.</li>
<li><b>When they die.</b> A person dies exactly 19 days after infection (5 of
incubation, 14 of illness) and all those infected on one day die on one day:
the deaths of the rise before the lockdown arrive at once, a peak of 955 on
04/04 against 604 on 06/04, 1.6 times too high. Recorded deaths are spread
over two to three weeks after infection; a spread of the delay would lower
the peak without changing the total. In a trial (not in the program) that
spreads the model's deaths over 12 days either side of their day (a
triangle), the national fits the search finds peak at 575 (deterministic) and 573
(stochastic) against 604, the mean squared log error to 0.0023 and 0.0030,
and R comes to 2.30 and 2.38 before the measures, 0.75 and 0.74 under the
lockdown, nearer the published 2.90 and 0.67.</li>
<li><b>A forecast from the first 45 days.</b> The same single day of death
misleads a fit to the first weeks. Fitted to the national deaths up to
01/05/2020 (45 dates), the stochastic fit puts the lockdown's compliance at
16 % and the 76+ lethality at 1.5 %, day 0 on 29/01: an epidemic that slows
because it runs out of people to infect, not because of the lockdown. Its
band ends at 13,452 to 16,937 deaths on 13/07 (19,443 recorded) and holds
none of the 73 later days. The deterministic fit finds nearly the same
values (day 0 on 31/01, compliance 16 %); its band holds all 73 days only
because it is wide (12,614 to 41,065). With the compliance held, its best
objective over those 45 days is 0.0012 at 16 %,
0.0043 at 45 % and 0.011 at 62 % (what the search finds on the 118 days): the
sharp rise and fall of the first deaths suit a burnt-out epidemic better
than a lockdown that stops infections on one day. With the deaths spread as
above, the same 45 days prefer 45 % (0.0008), whose run gives 17,612 deaths
on 13/07.</li>
<li><b>Where the first cases were.</b> The built-in first infected are spread
over 35 departments, and the epidemic moves between departments only by
travel within a region and between capitals. In run A, 40 departments have
fewer than 10 deaths by 13/07 (4 recorded) while the 10 departments with
the most recorded deaths hold 58 % of its deaths (48 % recorded). On every
department (B and C) the fit fills the empty departments with a much larger
epidemic: 27 % infected and a lockdown kept at 96 %. The national level is
the better question for this model; matching departments needs first cases
placed where they were (Haut-Rhin, Oise, Paris).</li>
<li><b>R before the measures</b> is the run's own R(t), from its own
generation interval (five days of incubation, then contagious while ill),
not the published one: the same growth of deaths gives another R with
another interval. The national fit also starts earlier (03/02) and grows
more slowly than B and C, whose R before the measures (3.1) is near the
published one.</li>
<li><b>After 11/05</b> the deaths come from infections of late May at the
earliest and are few: the soft regime's compliance is barely told. In A
its interval runs from 90 % to the range's end; the deterministic fit's
profile is flat and the runner leaves both its ends empty.</li>
</ul>
None of the published figures is given to the fit: they are its check. The
national fit with measures and intervals (A) took 69 seconds on an idle
2-core machine (2 min 14 s of processor time, 29,461 runs).
<p>
<font color=#000080 size=4><b>1.6. Files</b></font>
<p>
Every file the program saves (pictures, CSV exports, parameter files, and the
fitted parameters of <b>torvane-sim --fit-out</b>) is first written under a
hidden name of its own in the same folder, <kbd>.torvane-XXXXXX.tmp</kbd>
where six letters or digits stand for the X, and only once it is all written
is it renamed to the chosen name. A save that fails (a full disk, a file size
limit, a folder you may not write in) leaves the file that was there as it
was, removes the hidden file and says why in a message window. A save never
replaces what is not a file: a folder, a device or a named pipe is refused
with "not a regular file"; a link to a file saves into the file it leads to.
A <kbd>.torvane-XXXXXX.tmp</kbd> file you find in a folder is what a save
left when the program was stopped in its middle, by a power cut or by being
killed: it holds an unfinished file, and you may delete it.
<p>
<font color=#000080 size=4><b>1.7. Planning a quarantine</b></font>
<p>
<font color=#800000>Simulation -&gt; Plan quarantine...</font> answers the
question <i>when should the quarantine start, and for how long?</i> in one go.
Choose the policy (soft or full), the quarantine starts (from day 0 to 180 by
steps of 5 at first), the lengths (5 to 90 days by 5) and the <b>members</b>:
0 makes each cell of the grid one deterministic run, a number M makes it M
stochastic runs (20 at first when the main window is in stochastic mode, 0 in
deterministic mode). <b>Run</b> runs every cell, and once more without
quarantine, the <b>baseline</b>, on every processor the program may use; the
bar shows how far it has come, the cells appear as they are done, and the main
window stays usable. <b>Cancel</b> or the Escape key stops, keeping the cells
done. A change of method, policy or parameters in the main window stops the
planner first.
<p>
<center><img src=/tmp/plan.png></center>
<p>
On the left, the <b>heat map</b>: the quarantine start across (dates when a
start date is set), the length up, and each cell coloured by its deaths (the
figure chosen in <b>Rank by</b>, the median of its members at first) from dark
blue (fewest) to yellow (most), the legend on its right. A red square in a
cell's top right corner marks a cell whose <b>escape share</b> exceeds 10 %
(see below). With the pointer on a cell, the lines below give its days of
quarantine (a start on day 0 gives one day less, as in the main window), its
deaths (median, 5 % to 95 % range and mean), the deaths it averts against the
baseline, the median peak of hospitalised people and in how many of its
members the epidemic escapes the quarantine. A click on a cell sets
the two quarantine sliders and the policy of the main window to that cell and
starts a new run there.
<p>
On the right, the <b>front</b>: the cells that no other cell beats with no more
days of quarantine and no more deaths (one of them fewer, the deaths being
the figure ranked by), by days of quarantine, each with a bar from its 5 % to
its 95 % member; the dashed red line
is the deaths without quarantine. A click on a point does the same as on the
map. <font color=#800000>File -&gt; Export CSV...</font> of the planner saves
its rows, as <b>torvane-sim --sweep</b> prints them.
<p>
<b>Ranking: median, mean or 95th percentile.</b> A cell of M members has M
death counts; <b>Rank by</b> chooses the one figure the map's colours and the
front weigh them by (<b>torvane-sim --sweep --front --rank</b> does the same):
<ul>
<li><b>median (p50)</b>: what the middle member gives, what most members come
close to. It ignores how bad the worst members are: a plan that fails in 9
members of 20 still shows its 11 successes.</li>
<li><b>mean</b>: the deaths to expect on average over many epidemics; a few
members in which the epidemic comes back pull it up.</li>
<li><b>95th percentile (p95)</b>: nearly the worst the members give (the 19th
of 20): a cautious planner's choice, for a plan that must not fail.</li>
</ul>
Some cells have two outcomes: the quarantine stamps the epidemic out, or it
comes back in full once the quarantine ends. The <b>escape share</b> of a cell
is the share of its members in which the epidemic escapes: a member escapes
when its deaths exceed half of the baseline's median deaths (the column
<b>escape_share</b> of the CSV, from 0 to 1; a deterministic cell has 0 or 1).
The picture shows such a cell: a full quarantine from day 30 for 30 days, 20
members. Its median is 436 deaths, but 9 of its 20 members end with 376,607 to
378,693 deaths, as without quarantine: its mean is 170,033.5, its 95th
percentile 378,104, its escape share 0.45, and the map marks it. Ranked by the
median it is on the front; ranked by the 95th percentile the front skips it for
the 35-day quarantine, which escapes in 1 member of 20.
<p>
<center><img src=/tmp/plan-risk.png></center>
<p>
Members are paired: member k of every cell and of the baseline starts from the
same random numbers (those of member k of <b>torvane-sim --ensemble</b> with
seed 1), so the deaths a cell averts are counted on the same draws, member by
member, and a difference between two cells is not noise between two
different sets of runs.
<p>
<b>Why deterministic cells can mislead.</b> A deterministic run has no chance
in it, and it counts whole people: where the number of contagious people in a
department stays below one, the epidemic there dies out, while a stochastic run
carries it on with whole travellers. With the default parameters, by day 10
the deterministic run has contagious people in 15 departments, a stochastic
member in 53; the deterministic epidemic grows more slowly from the start. With
a full quarantine from day 65 for 55 days, on day 64, the last day before the
quarantine, the deterministic run has 484,576 contagious people and the 20
stochastic members from 1.03 to 1.13 million. The quarantine stamps both out:
the deterministic run ends on day 99, and 19 of the 20 members by day 108 (the
last on day 123). The deaths differ because the gap was made before the
quarantine: 6,848 deterministic deaths against 16,866 to 18,674 for the
members, not because the epidemic comes back after it. A plan read from
deterministic cells can promise what the stochastic model does not keep; use
members to see how sure a plan is.
<p>
<font color=#000080 size=4><b>1.8. Measures over time</b></font>
<p>
The quarantine of the Methods menu and the two sliders is one period of
measures. <font color=#800000>Simulation -&gt; Measures...</font> makes a
timeline of them: a full quarantine of the whole country, then a softer one,
then a quarantine of a few departments only, and so on. Each line of the list
is a period: its policy, its first and last days (dates when a start date is
set), its length, its <b>compliance</b> and the departments it covers
(<i>all</i>, or their codes). <b>Add</b> opens the editor under the list on a
new period, <b>Edit</b> (or a double click) on the period selected, and
<b>Remove</b> removes it; <b>OK</b> (<kbd>Enter</kbd>) applies the editor,
<b>Cancel</b> or <kbd>Escape</kbd> leaves it, and <kbd>Escape</kbd> again
closes the window. Departments are typed as codes separated by <kbd>+</kbd> or
spaces, such as <kbd>75+92+93+94</kbd> or <kbd>2A 2B</kbd>; with a start date,
the first day may be typed as a date.
<p>
The first period is the quarantine of the Methods menu and the sliders:
changing it in the list moves the sliders and marks its policy in the Methods
menu, and moving the sliders changes it in the list. Periods may follow each
other, or overlap in different departments, but two periods never cover the
same department on the same day: the window then refuses the change and names
the periods, the department and the day, as it refuses a period that ends
after the last day of the run. A change applied stops an ensemble or a plan
under way and starts a new run.
<p>
<center><img src=/tmp/measures.png></center>
<p>
Here a full quarantine of the whole country from day 40 for 30 days is
followed by a soft quarantine, kept by 80 % of the people, in Paris and its
three neighbours, the Rhône and the Bouches-du-Rhône. The curves of a
department shade in light violet the days of every period that covers it, the
first day of each edged by a darker line; the curves of the whole country
shade every period, those of some departments only in a lighter violet. On
the map, a small violet diamond beside a department's disc marks the
departments under a measure on the day shown, and the heading names the
measures in force, here <i>(soft quarantine, 80 %, 6 departments)</i>. With
the single quarantine of the sliders alone, none of this is drawn and the runs
are those of the sliders.
<p>
<b>Compliance.</b> A compliance c means that a share c of the people of each
department under the period keep to the policy's hours, and the others, 1 - c,
live as without quarantine. Each hour, the share of people infected in a
department is then c times the share under the policy plus 1 - c times the
share without quarantine; and where the policy stops travel within the
region, that travel is scaled by 1 - c instead. A compliance of 100 % is the
policy exactly as the Methods menu gives it; 0 % is as if the period were not
there.
<p>
)html";
