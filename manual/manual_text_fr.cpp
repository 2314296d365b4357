// The user manual in French: manual_text.cpp translated, in the same HTML,
// with French typography (no-break spaces before : ; ! ? and %).
#include "manual/manual_language.h"

// Holds the whole manual as one null-terminated HTML string, a single constant with no code to
// run. The explicit extern gives the array external linkage, which a namespace-scope const would
// otherwise lack in C++, so other translation units can link to it. Because the literal is raw,
// quotes, backslashes and line breaks go into the text exactly as typed, and only a closing
// parenthesis followed by html and a double quote ends it. Each internal link needs its matching
// anchor: cw, param and reff must be renamed in both places. Pictures are only named by paths
// under /tmp, not embedded.
extern const char _html_man_fr[] = R"html(<p>
<font color=#000080 size=4><b>1. Présentation</b></font>
<p>
Torvane simule la propagation d’une épidémie dans les 96 départements de la
France métropolitaine et la montre sur une carte, jour après jour. Vous
choisissez comment la simulation est faite, si un confinement est imposé, et
les chiffres qui décrivent la maladie ; le programme calcule alors jusqu’à
plusieurs années d’épidémie en quelques secondes et vous permet de les revoir.
<p>
<b>Comment le modèle fonctionne.</b> Chaque département répartit sa population
en quatre tranches d’âge : 0-25, 26-50, 51-75 et 76 ans et plus. Heure par
heure, des personnes saines peuvent être contaminées au domicile, au travail
ou dans les transports en commun, selon l’heure de la journée et le nombre de
personnes contagieuses que le département comptait la veille. Une personne
contaminée est en incubation pendant <b>5 jours</b>, puis tombe malade pour un
nombre de jours qui dépend de sa tranche d’âge (7, 8, 10 et 14 jours par
défaut). Les personnes contaminées sont contagieuses pendant leur incubation et
les trois premiers jours de leur maladie ; ensuite, seule une petite part des
malades l’est encore. Celles qui atteignent le dernier jour d’une maladie de
14 jours peuvent mourir, les autres guérissent et sont immunisées. Les malades
sont comptés comme hospitalisés à partir de leur onzième jour de maladie.
Chaque jour, une part des personnes saines ou en incubation de chaque
département se déplace vers les autres départements de sa région, et une part
des habitants de chaque capitale régionale se déplace vers les autres
capitales. Un confinement garde les gens chez eux plus d’heures par jour, ferme
les transports en commun et arrête les déplacements des départements confinés
vers le reste de leur région.
<p>
La simulation est soit <i>stochastique</i>, chaque transfert de personnes
étant un nombre entier tiré au hasard, de sorte que deux simulations
diffèrent, soit <i>déterministe</i>, les personnes étant comptées en fractions
sans aucun tirage au hasard. Deux simulations déterministes à la suite peuvent
encore différer de quelques personnes : le sens dans lequel les voyageurs font
le tour de chaque région change chaque jour et se poursuit d’une simulation à
la suivante, si bien qu’une simulation peut partir dans l’autre sens que la
précédente. Avec les paramètres par défaut, les simulations déterministes
successives alternent entre deux résultats distants de quelques décès.
<p>
<font color=#000080 size=4><b>1.1. Premiers pas</b></font>
<p>
Lancez le programme avec la commande <kbd>torvane</kbd>. La fenêtre principale
s’ouvre sur la carte de France, encore vide. Choisissez
<font color=#800000>Simulation -&gt; Relancer</font> (<kbd>Ctrl+L</kbd>) : une
simulation est faite avec les paramètres intégrés, et la carte montre le
nombre de décès de chaque département au dernier jour simulé. Déplacez le
curseur <b>Jour</b> pour remonter le temps.
<p>
Ce manuel est la commande <font color=#800000>Aide -&gt; Manuel
d’utilisation</font> (<kbd>Ctrl+U</kbd>). Faites-le défiler avec la molette
de la souris, les flèches, <kbd>Page préc.</kbd>, <kbd>Page suiv.</kbd>,
<kbd>Début</kbd> et <kbd>Fin</kbd>, ou avec la barre de défilement qui
apparaît quand le pointeur s’approche du bord droit de la fenêtre. Les mots
bleus soulignés sont des liens : cliquez dessus pour aller à la partie du
manuel qu’ils nomment. <kbd>Échap</kbd> ferme la fenêtre.
<p>
<font color=#000080 size=4><b>1.2. La fenêtre principale</b></font>
<p>
<center><img src=/tmp/main-window-fr.png></center>
<p>
De haut en bas, la fenêtre principale contient la barre de menus, le curseur
<b>Jour</b> et la carte. Les régions sont peintes en couleur et les
départements tracés, chacun avec son nom. Après une simulation, chaque
département dont le nombre n’est pas nul porte un disque avec ce nombre ; le
disque grandit avec le nombre et change de couleur : bleu clair au-dessous de
10, cyan jusqu’à 99, vert-jaune jusqu’à 499, orange jusqu’à 949, rouge-orangé
jusqu’à 9 999 et rouge à partir de 10 000. Le titre en haut à gauche donne la
date du jour montré, le total du pays entier et l’état montré. Les
départements autour de Paris (Paris, Hauts-de-Seine, Seine-Saint-Denis et
Val-de-Marne, en Île-de-France) sont trop petits pour être lus : ils sont
dessinés une seconde fois, agrandis, en haut à gauche de la carte. La Corse
est dessinée dans l’Atlantique, à gauche.
<p>
Le curseur <b>Jour</b> rejoue la simulation : faites-le glisser, ou cliquez
dessus et utilisez les flèches, pour montrer n’importe quel jour du premier
au dernier. Le dernier jour d’une simulation est daté d’aujourd’hui. La carte
suit le curseur, de même que les <a href=#cw>fenêtres de courbes</a>
ouvertes.
<p>
<center><img src=/tmp/detail-fr.png></center>
<p>
<a name=cw></a>Un clic sur un département ouvre sa fenêtre de courbes : les
nombres quotidiens du département du premier jour de la simulation au jour
montré, jusqu’à la durée de simulation fixée dans la <a href=#param>fenêtre
des paramètres</a>. Un clic hors des départements ouvre les courbes du pays
entier, sous le nom FRANCE.
<p>
<center><img src=/tmp/curves-window-fr.png></center>
<p>
La courbe bleue donne les personnes contaminées, la rouge les malades, la
verte les hospitalisés et la noire les décès. L’axe horizontal compte les
jours, l’axe vertical les personnes. Les courbes sont calculées heure par
heure et montrées jour par jour. Dans la fenêtre de courbes, la molette de la
souris et les touches <kbd>+</kbd> et <kbd>-</kbd> changent l’échelle
verticale, et la barre d’espace ramène l’échelle qui convient aux courbes.
<p>
Trois petits interrupteurs sous le titre de la fenêtre changent ce qu’elle
montre ; chacun est éteint au départ :
<ul>
<li><b>log</b> (la touche <kbd>L</kbd>) : une échelle verticale logarithmique,
graduée à 1, 10, 100 et ainsi de suite (2 et 5 entre eux quand il y a la place),
pour que quelques décès se lisent à côté de millions de personnes contagieuses ;
les nombres inférieurs à 1 sont posés sur l’axe.</li>
<li><b>R</b> (la touche <kbd>R</kbd>) : une bande sous les courbes avec
<b>R(t)</b>, le nombre de reproduction de l’épidémie chaque jour, sur sa propre
échelle à partir de 0, avec une ligne pointillée à 1 (pour un ensemble, la
médiane de ses calculs avec une bande claire du calcul à 5 % à celui à
95 %). Au-dessus de 1 l’épidémie croît, en dessous elle recule ; voir
<a href=#reff>R(t)</a> plus bas.</li>
<li><b>cet état seulement</b> : seul l’état que montre la carte, avec sa bande,
sa référence et ses points enregistrés, à l’échelle de ceux-ci.</li>
</ul>
Avec les statistiques enregistrées et une date de début, l’axe du temps se lit
en dates, à partir du 18/03/2020.
<p>
<center><img src=/tmp/curves-log-r-fr.png></center>
<p>
<a name=reff></a><b>R(t)</b> est calculé à partir des infections du modèle
lui-même : les personnes nouvellement infectées un jour divisées par les
personnes infectées les jours d’avant, chaque jour pondéré par la part de la
contagiosité d’une personne qui tombe autant de jours après son infection. Dans
le modèle, une personne infectée le jour 0 compte comme contagieuse du jour 1 au
jour 5 (incubation), puis pleinement les jours 6 à 8 (les trois premiers jours
de maladie) et, au taux <b>Malades contagieux (%)</b>, du jour 9 à la fin
de la maladie, dont la durée dépend de la tranche d’âge (<b>Durée de
maladie</b>) ; les tranches pèsent comme leurs populations. Le premier jour,
sans infections avant lui, R(t) n’est pas défini et n’est pas tracé. Tout à la
fin d’un calcul, quand quelques personnes seulement sont encore infectées chaque
jour, R(t) saute en tous sens : il compte des personnes, pas une épidémie. Pour
le pays entier, les nouvelles infections se lisent à la baisse des personnes
saines. Les personnes saines et en incubation d’un département voyagent aussi,
bien plus nombreuses chaque jour que ses infections : là, les personnes
nouvellement infectées dans le département sont comptées là où elles sont
infectées, et divisées par la contagiosité des personnes contagieuses qui s’y
trouvaient la veille (voyageurs compris), qui font sa contagion ce jour-là.
<p>
<font color=#000080 size=4><b>1.3. Commandes</b></font>
<p>
Les commandes de la barre de menus, dans l’ordre des menus, avec leurs
raccourcis clavier :
<ul>
<li><font color=#800000>Fichier -&gt; Instantané PNG…</font> et
<font color=#800000>Fichier -&gt; Instantané JPG…</font><br>
Enregistrent la carte telle qu’elle est montrée, avec son titre, ses noms et
ses disques, comme image PNG ou JPEG. Une fenêtre de fichiers demande le nom
du fichier.
</li>
<li><a name=param></a><font color=#800000>Fichier -&gt; Options…</font>
(<kbd>Ctrl+P</kbd>)<br>
Ouvre la fenêtre des paramètres, où vous fixez les chiffres qui décrivent la
maladie et le début de l’épidémie. Les pourcentages s’écrivent en pour cent.
<p>
<center><img src=/tmp/settings-fr.png></center>
<p>
La fenêtre a trois groupes :
<ul>
<li><font color=#0000b0>Données de population</font> : une ligne par tranche
d’âge. <b>Létalité (%)</b> est la part des personnes atteintes d’une forme
grave qui meurent. Les décès n’ont lieu qu’au 14e jour de maladie, si bien
que le taux d’une tranche d’âge n’a d’effet que si sa maladie dure 14 jours :
avec les durées par défaut (7, 8, 10 et 14 jours), seul le taux de la tranche
76+ compte ; <b>Durée de maladie (j)</b> est la durée de la maladie, de 1
à 14 jours ; <b>Voy. proches (%)</b> est la part des personnes saines ou
en incubation qui se déplacent chaque jour vers les autres départements de
leur région ; <b>Voy. lointains (%)</b> est la part des personnes saines
ou en incubation d’une capitale régionale qui se déplacent chaque jour vers
les autres capitales.
</li>
<li><font color=#0000b0>Taux de contagion</font> : la part des personnes
saines contaminées en une heure, en pour cent par heure, au
<b>Domicile</b>, au <b>Travail</b> et dans les <b>Transports en commun</b> ;
le taux effectif croît avec la part de personnes contagieuses dans le
département.
</li>
<li><font color=#0000b0>Paramètres généraux</font> : <b>Malades contagieux
(%)</b> est la part des malades qui restent contagieux après leur troisième
jour de maladie ; <b>Formes graves (%)</b> est la part des malades qui ont
une forme grave de la maladie ; <b>Nombre initial d’infectés</b> donne le
nombre de personnes contaminées le premier jour dans chaque département :
choisissez le département dans le menu, tapez le nombre et appuyez sur
<b>OK</b> ; <b>Durée de simulation (j)</b> est le nombre maximal de jours
que dure une simulation.
</li>
</ul>
<b>Défaut</b> ramène les valeurs intégrées, <b>Écrire</b> et <b>Lire</b>
les écrivent et les lisent dans un petit fichier texte, <b>Annuler</b> ferme
la fenêtre sans rien changer et <b>Valider</b> applique les valeurs et lance
une nouvelle simulation. Un nombre peut s’écrire avec la virgule décimale ; il
est gardé et enregistré avec un point, comme les fichiers de paramètres
écrivent toujours les nombres. Un fichier dont les valeurs ne sont pas toutes
des nombres, sans rien après (<kbd>0,5</kbd> ou <kbd>20%</kbd>), n’est pas
lu : une fenêtre de message en nomme la ligne.
</li>
<li><font color=#800000>Fichier -&gt; Exporter en CSV…</font> (<kbd>Ctrl+X</kbd>)<br>
Enregistre ce qui est montré dans un fichier CSV, une ligne par département et
par jour, avec les codes officiels des départements, exactement comme le
programme sans fenêtre <kbd>torvane-sim --dept all</kbd> l’écrit : les six
nombres d’une simulation ou d’une moyenne, ou pour un ensemble la moyenne, le
5 %, la médiane et le 95 % de chaque état, comme les écrit
<kbd>torvane-sim --ensemble 100 --seed S --dept all</kbd>. Le fichier est
d’abord écrit à côté du nom choisi et mis à sa place ensuite seulement : un
enregistrement manqué ne détruit donc jamais le fichier qui était là ; un
échec est signalé dans une fenêtre de message.
</li>
<li><font color=#800000>Fichier -&gt; Exporter l’animation…</font>
(<kbd>Maj+Ctrl+X</kbd>)<br>
Enregistre la carte du premier jour au dernier, telle qu’elle est montrée
(l’état, le zoom, l’en-tête avec sa date), une image par jour, en un film pour
des diapositives ou une page web : un GIF animé quand le nom finit par
<kbd>.gif</kbd>, une vidéo MP4 (H.264, 25 images par seconde, que tout logiciel
de présentation et tout navigateur lit) quand il finit par <kbd>.mp4</kbd>. Le
film défile à la vitesse choisie dans <font color=#800000>Affichage -&gt;
Vitesse de lecture</font> (5, 10, 20 ou 40 jours par seconde) et tient le
dernier jour une seconde de plus ; le GIF boucle. Une barre montre les jours
écrits, <kbd>Échap</kbd> annule et ne laisse aucun fichier. La première
simulation après le démarrage (274 jours), au zoom et à la vitesse normaux,
donne un GIF d’environ 1,6 mégaoctet, qui garde chaque pixel de la carte, et un
MP4 d’environ 1,9.
Comme pour les autres enregistrements, le film est écrit à côté du nom choisi et
mis à sa place ensuite seulement ; un échec est montré dans une fenêtre de
message. Les images sont dessinées hors de l’écran, si bien que le film est
entier même quand la fenêtre sort en partie de l’écran.
</li>
<li><font color=#800000>Fichier -&gt; Quitter</font> (<kbd>Ctrl+Q</kbd>)<br>
Termine le programme.
</li>
<li><font color=#800000>Simulation -&gt; Relancer</font> (<kbd>Ctrl+L</kbd>)<br>
Fait une nouvelle simulation avec les paramètres actuels et montre son
dernier jour. Avec la méthode stochastique, chaque simulation est différente.
</li>
<li><font color=#800000>Simulation -&gt; Moyenne de 10</font> (<kbd>Ctrl+M</kbd>)<br>
Fait dix simulations à la suite et montre la moyenne de leurs nombres
quotidiens.
</li>
<li><font color=#800000>Simulation -&gt; Stochastique</font> (<kbd>Ctrl+S</kbd>)
et <font color=#800000>Simulation -&gt; Déterministe</font>
(<kbd>Ctrl+E</kbd>)<br>
Choisissent la méthode des simulations suivantes, tirées au hasard ou
calculées en fractions de personnes, et lancent une nouvelle simulation. La
méthode en usage est cochée dans le menu.
</li>
<li><font color=#800000>Simulation -&gt; Date de début…</font> (<kbd>Ctrl+T</kbd>)<br>
Demande la date du premier jour simulé, écrite JJ/MM/AAAA, ou rien pour
revenir aux dates habituelles, où le dernier jour simulé est aujourd’hui. Avec
une date de début, le titre date chaque jour à partir d’elle, l’axe du temps
des fenêtres de courbes porte des dates (comme 18/03) au lieu de numéros de
jour, et tant que la carte montre les décès, les fenêtres de courbes montrent
aussi les décès à l’hôpital enregistrés en 2020, en points à leurs propres
dates, du 18/03/2020 au 13/07/2020 : fixez la date, changez les paramètres et
voyez à quel point le modèle s’approche de ce qui a été enregistré. Les décès
enregistrés sont ceux des hôpitaux seulement, moins nombreux que tous les
décès que compte le modèle.
</li>
<li><font color=#800000>Simulation -&gt; Ensemble de 100</font> (<kbd>Ctrl+B</kbd>)<br>
Fait 100 simulations stochastiques avec les paramètres et le confinement
actuels, le premier ensemble après le lancement du programme à partir de la
graine 1, le suivant de la graine 2, et ainsi de suite (après
<font color=#800000>Affichage -&gt; Garder comme référence</font>, de nouveau
de la graine de la référence) ;
<kbd>torvane-sim --ensemble 100 --seed S</kbd> fait les mêmes simulations.
Une barre montre les simulations faites à la place du titre ; la fenêtre
reste utilisable pendant ce temps et <kbd>Échap</kbd> annule, en laissant ce
qui était montré. La carte montre ensuite, pour chaque département, la
médiane des 100 simulations, et le titre se lit par exemple <i>Ensemble de
100, graine 1 (date) : 2 130 décès, 90 % entre 1 987 et 2 301</i> : la
médiane du pays entier et l’intervalle où tombent 90 des 100 simulations. Le
curseur <b>Jour</b> rejoue les médianes, et les fenêtres de courbes tracent
chaque médiane avec une bande claire de sa couleur, de la simulation à 5 % à
celle à 95 % :
<p>
<center><img src=/tmp/curves-band-fr.png></center>
<p>
Ici, un confinement souple (traits pleins et bandes remplies) est comparé à
l’absence de confinement gardée comme référence (traits tiretés, bords de
bande tiretés).
</li>
<li><font color=#800000>Simulation -&gt; Ajuster aux décès enregistrés…</font>
(<kbd>Ctrl+G</kbd>)<br>
Ouvre une petite fenêtre qui ajuste le modèle aux décès à l’hôpital
enregistrés en 2020 : voir <b>1.5. Ajuster le modèle aux décès
enregistrés</b>.
</li>
<li><font color=#800000>Simulation -&gt; Planifier le confinement…</font>
(<kbd>Maj+Ctrl+P</kbd>)<br>
Ouvre le planificateur de confinement, qui essaie d’un coup chaque début et
chaque durée de confinement d’une grille : voir <b>1.7. Planifier le
confinement</b>.
</li>
<li><font color=#800000>Simulation -&gt; Mesures…</font><br>
Ouvre la liste des périodes de mesures, pour ajouter, changer et retirer des
confinements par période et par département : voir <b>1.8. Les mesures
dans le temps</b>.
</li>
<li><font color=#800000>Méthodes -&gt; Aucun confinement</font> (<kbd>Ctrl+N</kbd>),
<font color=#800000>Méthodes -&gt; Confinement souple</font> (<kbd>Ctrl+O</kbd>)
et <font color=#800000>Méthodes -&gt; Confinement total</font>
(<kbd>Ctrl+F</kbd>)<br>
Choisissent la politique de confinement et lancent une nouvelle simulation.
Sans confinement, les gens passent une partie de la journée au travail et deux
heures par jour dans les transports en commun. Un confinement souple ferme
les transports en commun et garde les gens chez eux une partie des heures de
travail ; un confinement total laisse une heure de travail par jour. Dans les
deux cas, personne ne se déplace d’un département confiné vers les autres
départements de sa région. Avec un confinement, deux curseurs de plus
apparaissent sous le curseur <b>Jour</b> :
<p>
<center><img src=/tmp/sliders-fr.png></center>
<p>
<b>Début confinement</b> est le jour où le confinement commence (0 à 180) et
<b>Durée confinement</b> le nombre de jours qu’il dure (1 à 90). Chaque
mouvement de ces curseurs lance une nouvelle simulation.
</li>
<li><font color=#800000>Affichage -&gt; Zoom initial</font> (<kbd>Ctrl+0</kbd>),
<font color=#800000>Affichage -&gt; Zoom avant</font> (<kbd>Ctrl++</kbd> ou
<kbd>Ctrl+=</kbd>) et <font color=#800000>Affichage -&gt; Zoom arrière</font>
(<kbd>Ctrl+-</kbd>)<br>
Agrandissent ou réduisent la carte et la fenêtre par pas de 10 %, de 50 % à
150 % de la taille normale, ou ramènent la taille normale. La nouvelle taille
est affichée une seconde au milieu de l’écran.
</li>
<li><font color=#800000>Affichage -&gt; Statistiques réelles</font> (<kbd>Ctrl+R</kbd>)<br>
Montre les nombres enregistrés de personnes décédées à l’hôpital dans chaque
département, du 18 mars 2020 au 13 juillet 2020, de la même façon que la
simulation : le curseur <b>Jour</b> rejoue les 118 jours enregistrés et les
fenêtres de courbes montrent les décès enregistrés.
</li>
<li><font color=#800000>Affichage -&gt; Décès</font> (<kbd>Ctrl+D</kbd>),
<font color=#800000>Affichage -&gt; Contaminés</font> (<kbd>Ctrl+C</kbd>),
<font color=#800000>Affichage -&gt; Hospitalisés</font> (<kbd>Ctrl+H</kbd>) et
<font color=#800000>Affichage -&gt; Malades</font> (<kbd>Ctrl+I</kbd>)<br>
Choisissent l’état que montre la carte : les décès, les personnes contagieuses
(en incubation ou dans les premiers jours de leur maladie), les hospitalisés
ou tous les malades.
</li>
<li><font color=#800000>Affichage -&gt; Garder comme référence</font> (<kbd>Ctrl+K</kbd>) et
<font color=#800000>Affichage -&gt; Effacer la référence</font> (<kbd>Ctrl+J</kbd>)<br>
Gardent ce qui est montré maintenant, une simulation, une moyenne ou un
ensemble, pour y comparer les résultats suivants, ou l’abandonnent. Tant
qu’une référence est gardée, les fenêtres de courbes la tracent aussi en
tirets des mêmes couleurs (la bande d’un ensemble en bords tiretés), et le
titre se termine par <i>(référence : M)</i>, le chiffre de la référence pour
le pays entier le même jour. Pour voir ce que change un confinement, gardez
une simulation sans confinement, choisissez un confinement et regardez. Une
légende dans la fenêtre de courbes nomme ce qu’elle trace.
<p>
Quand un ensemble est gardé, l’ensemble suivant part de sa graine, pour que
le membre k des deux tire les mêmes nombres aléatoires : faites un ensemble,
gardez-le, choisissez un confinement et refaites l’ensemble. Le titre donne
alors aussi l’écart membre par membre, <i>(référence : M ; différence −D,
90 % entre A et B)</i> : la médiane des différences des membres (les
résultats montrés moins la référence) et l’intervalle où en tombent 90 %.
</li>
<li><font color=#800000>Affichage -&gt; Écart à la référence</font><br>
Ajoute ou retire, dans la fenêtre de courbes du pays entier, une bande sous
les courbes avec cet écart jour par jour pour l’état que montre la carte : la
médiane des différences des membres avec une bande claire de la différence à
5 % à celle à 95 %, sur sa propre échelle avec une ligne pointillée à 0. Sous
la ligne, les résultats montrés comptent moins de personnes que la référence.
La bande n’apparaît que si la référence et les résultats montrés sont des
ensembles de même taille et de même graine ; sinon, et dans la fenêtre de
courbes d’un département (les totaux des membres ne sont gardés que pour le
pays entier), rien n’est ajouté.
</li>
<li><font color=#800000>Affichage -&gt; Lecture</font> (<kbd>Espace</kbd>)<br>
Fait défiler les jours sur la carte : le curseur <b>Jour</b> avance de lui-même
à partir du jour montré (à partir du premier jour quand le dernier est montré),
et la carte, l’en-tête et les fenêtres de courbes ouvertes suivent.
<kbd>Espace</kbd> de nouveau met en pause ; la lecture s’arrête au dernier
jour, et aussi quand vous bougez le curseur, quand une commande donne de
nouveaux résultats (une relance, une moyenne, un ensemble, les statistiques
enregistrées, un changement de paramètres, de confinement ou de méthode), ou
quand une fenêtre de dialogue s’ouvre. La fenêtre répond comme d’habitude
pendant la lecture.
</li>
<li><font color=#800000>Affichage -&gt; Vitesse de lecture</font><br>
La vitesse de la lecture et des films exportés : 5, 10 (au départ), 20 ou 40
jours par seconde.
</li>
<li><font color=#800000>Aide -&gt; Manuel d’utilisation</font> (<kbd>Ctrl+U</kbd>)<br>
Ouvre ce manuel.
</li>
<li><font color=#800000>Aide -&gt; À propos</font> (<kbd>Ctrl+A</kbd>)<br>
Montre le nom et la version du programme et ses auteurs. Un clic la ferme.
</li>
</ul>
<p>
<font color=#000080 size=4><b>1.4. Sources</b></font>
<p>
Les contours des départements sur la carte viennent du dessin
<i>svg-maps</i> des départements français (licence CC BY 4.0), ajusté et
colorié pour Torvane. Les décès enregistrés en 2020 sont les données
hospitalières ouvertes de Santé publique France (Licence Ouverte 2.0).
<p>
<font color=#000080 size=4><b>1.5. Ajuster le modèle aux décès enregistrés</b></font>
<p>
<font color=#800000>Simulation -&gt; Ajuster aux décès enregistrés…</font>
cherche les valeurs avec lesquelles le modèle s’approche le plus des décès à
l’hôpital enregistrés en 2020, département par département et jour par jour.
Trois grandeurs sont ajustées, et chacune peut être gardée telle quelle en la
décochant :
<ul>
<li><b>Date de début</b> : la date du premier jour simulé, de 120 jours
avant le premier jour enregistré (18/03/2020) jusqu’à ce jour. Gardée fixe,
c’est la date du jour 0 fixée avec <font color=#800000>Simulation -&gt; Date
de début…</font></li>
<li><b>Facteur contagion</b> : un facteur, de 0.05 à 20, sur les trois
taux de contagion des paramètres (domicile, travail, transports en commun).</li>
<li><b>Létalité des 76+</b> : la létalité de la tranche 76+, de 0,001 à
100 %. Les trois tranches plus jeunes la suivent dans la forme choisie sous
<b>Létalité selon l’âge</b> (plus bas) : l’ajustement met les quatre
létalités à l’échelle ensemble.</li>
</ul>
Le confinement est fixé en dates : il commence à la date donnée dans la
fenêtre (17/03/2020 au départ) et dure le nombre de jours donné, avec la
politique choisie. <b>Modèle</b> choisit ce que calcule un essai : un calcul
déterministe, ou la moyenne de 10 membres stochastiques (les dix premiers
membres de <font color=#800000>Simulation -&gt; Ensemble de 100</font> avec la
graine 1, les dix mêmes pour chaque essai, pour que les essais ne diffèrent que
par leurs valeurs). Il part de la méthode de la fenêtre principale : ajustez le
modèle que vous faites tourner, car le calcul déterministe n’est qu’une
approximation du modèle stochastique (avec les paramètres intégrés, il s’éteint
plus tôt et fait moins de décès). Un ajustement stochastique fait d’abord
l’ajustement déterministe, puis cherche près de lui ; il prend quelques fois
plus de temps. <b>sur</b> choisit ce qui est comparé : les décès de chaque
département (chaque jour-département compte une fois), ou les décès nationaux
(les départements d’abord additionnés par date). Le niveau départemental demande
au modèle de placer l’épidémie dans les bons départements, et donne aux nombreux
petits départements autant de poids qu’aux grands ; le niveau national ne
demande que la taille et le calendrier de l’épidémie du pays, ce qui est la
meilleure question quand la simulation ajustée sert à des totaux nationaux ou à
leur prévision, ou quand les nombres des départements sont trop petits ou
enregistrés trop inégalement pour s’y fier un par un.
Avec les mesures de 2020, le niveau national est choisi d’abord : ajustée aux
décès de chaque département, la simulation lance avec ses premiers cas des
épidémies dans des départements qui n’ont enregistré presque aucun décès, et
l’ajustement y répond par une épidémie bien plus grande partout (la plus grande
partie de la France infectée en juillet, contre environ 6 % au niveau national).
<p>
<b>Mesures</b> choisit ce qu’est le confinement. Par défaut, les décès
enregistrés étant ceux de 2020, c’est <b>France 2020</b> ; l’autre choix, ou
une modification des champs du confinement au-dessus (qui y fait passer), est
le confinement du dessus, suivi par tous, comme dans la fenêtre principale et
comme l’ajustement des versions antérieures. <b>France 2020</b>
reprend les mesures prises en France : un confinement total du 17/03/2020
au 10/05/2020, puis du 11/05/2020 au dernier jour enregistré un régime souple
(le « déconfinement progressif » a rouvert les écoles en demi-classes et la
plupart des commerces avec des limites, renvoyé une partie des travailleurs
au travail et interdit les trajets de plus de 100 km jusqu’au 02/06, bars,
restaurants et salles restant fermés : des demi-journées de travail et pas de
déplacements dans la région, soit la politique souple). L’ajustement règle
alors le <b>respect</b> de chaque période, la part des gens qui la suivent,
de 0 à 100 % : chaque heure, une part c des habitants d’un département est
contaminée comme sous la politique et le reste comme sans elle, et ses
déplacements dans la région sont multipliés par 1 - c. Ce que chaque
période garde de la transmission est ainsi ajusté, non supposé. Une période
qui commence après le dernier jour enregistré ne se voit pas dans les
données et reste à 100 %. La recherche cherche alors aussi les respects
depuis les meilleures dates de début et parcourt de nouveau toutes les dates
de début aux respects trouvés (deux fois), ce qui rend un ajustement deux à
trois fois plus long.
<p>
<b>Létalité selon l’âge</b> choisit la forme tenue pendant que la létalité
est mise à l’échelle : par défaut la forme publiée pour la France en 2020, ou
celle du jeu de paramètres (ses quatre létalités en proportion). La forme
publiée est la létalité des infections par âge estimée pour la France au
printemps 2020 par Salje et al. (« Estimating the burden of SARS-CoV-2 in
France », Science 369, 208-211, 2020, tableau 1) : 0,001 % avant 20 ans,
0,005 % de 20 à 29 ans, 0,02 % de 30 à 39, 0,05 % de 40 à 49, 0,2 % de 50 à
59, 0,7 % de 60 à 69, 1,9 % de 70 à 79 et 8,3 % à partir de 80 ans. Les
tranches du programme coupent les âges ailleurs : chacune prend la moyenne
des classes qu’elle couvre, pondérée par leurs habitants ; avant 76 ans
chaque année d’âge compte autant (la pyramide des âges française y est
presque plate), et la tranche 76+ pèse les 76-79 ans (environ 2,2 millions de
personnes) contre les 80 ans et plus (environ 4,1 millions). Cela donne
0,0019 % pour 0-25 ans, 0,037 % pour 26-50, 0,81 % pour 51-75 et 6,1 % pour
76+. Dans le modèle, toute personne contaminée tombe malade après cinq jours
d’incubation et reste malade la durée de maladie de sa tranche ; les décès ne
sont pris que parmi ceux qui quittent leur 14e jour de maladie, une
part égale à la létalité fois la part de formes graves (20 % par défaut). La
létalité des infections d’une tranche est donc sa létalité fois la part de
formes graves quand sa maladie dure 14 jours, et rien sinon ; les létalités
prennent les rapports publiés : celle des 76+ est ce que trouve l’ajustement,
les autres cette valeur fois 0,0003, 0,006 et 0,13. Avec les durées intégrées
(7, 8 et 10 jours avant 76 ans), seuls les 76+ meurent, quelles que soient
les létalités des plus jeunes : l’ajustement met alors tous les décès
enregistrés sur les 76+, et le tableau ci-dessous ne montre aucun décès avant
76 ans. Donnez 14 jours de maladie aux tranches plus jeunes dans les
paramètres pour qu’elles meurent comme le dit la forme publiée. Avec l’une ou
l’autre forme, l’ajustement ne peut pas faire baisser la létalité avec l’âge,
sauf si la forme propre du jeu de paramètres le fait.
<p>
La recherche parcourt une date de début sur deux, à chacune les facteurs de
contagion sur une échelle logarithmique avec la létalité des 76+ qui met le
mieux la simulation à l’échelle (les décès y répondent presque
proportionnellement), puis cherche le long de la vallée des bons ajustements
(plus de contagion avec moins de létalité donne presque les mêmes décès) à
partir des cinq meilleures dates de début avec DIRECT-L de NLopt, et peaufine le
meilleur avec BOBYQA. Le résultat est le meilleur essai : jamais pire que les
valeurs dont il est parti. Les calculs se font avec les autres paramètres tels
qu’ils sont ; la simulation du programme n’est pas touchée. Les essais tournent
sur tous les processeurs que le programme peut utiliser, et le résultat ne
dépend pas de leur nombre. <b>Ajuster</b> lance la recherche ; la barre montre
son avancement, et <b>Annuler</b> ou la touche Échap l’arrête en gardant les
meilleures valeurs trouvées jusque-là. La fenêtre donne alors les trois
valeurs, l’<b>objectif</b> (la moyenne, sur tous les jours-départements
enregistrés, ou les dates au niveau national, du carré de l’écart entre les
logarithmes de un plus les décès simulés et de un plus les décès enregistrés :
0 serait un accord parfait) et les décès du pays entier dans la simulation
ajustée (trait rouge ; la moyenne des membres pour un ajustement stochastique)
face aux décès enregistrés (points noirs).
<p>
Sous les valeurs, un tableau donne ce que la simulation ajustée (la moyenne
des membres pour un ajustement stochastique) dit de l’épidémie, à côté de ce
qui a été enregistré : le nombre de reproduction avant les mesures et pendant
le confinement (le R(t) de la simulation elle-même, national, calculé comme
la bande R de la fenêtre de courbes, en moyenne sur les jours avant le
confinement et sur ses jours), la part des gens déjà infectés le dernier jour
du confinement et le dernier jour enregistré, la létalité des infections en
tout et par tranche (0-25 / 26-50 / 51-75 / 76+, la part des infectés qui
meurent, à la fin de la simulation), les décès nationaux le dernier jour
enregistré et le plus grand nombre de décès d’un jour, avec sa date. Aucun de
ces chiffres n’est donné à l’ajustement : c’est à eux qu’on le compare.
<p>
<b>Intervalles</b> trace un profil pour chaque grandeur ajustée et pour le
respect ajusté de chaque période, dans la colonne à droite de la fenêtre : la grandeur
est tenue à des valeurs qui s’éloignent de l’optimum, les autres sont ajustées
de nouveau près de lui, et le petit graphique montre le meilleur objectif à
chaque valeur (la ligne rouge marque l’optimum). Un profil plat signifie que les
données ne peuvent pas fixer cette grandeur. La marche continue jusqu’à ce
que le profil dépasse le seuil ou que la plage de la grandeur finisse (la
date de début 120 jours avant le premier jour enregistré, le facteur de
contagion 0,05 et 20, la létalité 0,001 et 100 %, un respect 0 et 100 %) ; une borne que la plage
coupe alors que le profil est encore sous le seuil est ouverte, les données
n’excluent rien au-delà : la fenêtre l’écrit avec un ≤ ou un + (comme la
fin de la plage), dans son texte et sous le graphique ; l’outil en ligne de commande la laisse vide. L’intervalle à 95 % (bande
bleue) est la plage des valeurs dont le profil reste sous un seuil au-dessus de
l’optimum. Le seuil vaut 1,96 fois l’écart type, sur 10 membres stochastiques à
l’optimum, de l’objectif propre à chaque membre : une valeur dont le meilleur
ajustement est pire que l’optimum de moins que ce dont le hasard du modèle
lui-même fait bouger l’objectif ne peut pas en être distinguée. Les décès
enregistrés sont des nombres cumulés, si bien que l’erreur d’un jour se reporte
sur tous les jours suivants ; une vraisemblance de manuel qui traiterait chaque
jour-département comme une mesure indépendante donnerait des intervalles bien
trop étroits, et ce seuil ne le fait pas. Ce que les intervalles ne couvrent
pas : les autres paramètres, tenus tels qu’ils sont ; le confinement, supposé
connu ; et tout ce que le modèle ne sait pas faire (les données sont des décès à
l’hôpital, le modèle compte tous les décès). Ils disent à quel point les valeurs
sont sûres pour ce modèle, pas à quel point le modèle est sûr. Sur des données
faites par le modèle lui-même, ils ont été vérifiés avec <b>fit_coverage</b>
(dans tools/), qui ajuste 20 jeux de données faits par des membres
stochastiques seuls à des valeurs connues.
<p>
<b>Prévision</b> calcule un ensemble de 100 simulations stochastiques aux
valeurs ajustées (graines telles que les donne la commande d’ensemble) et trace
la bande 5-95 % des décès nationaux et sa médiane face aux points
enregistrés, jusqu’au dernier jour enregistré ou à la fin des mesures, le
plus tardif des deux : au-delà, les simulations continueraient sans aucune
mesure, une épidémie lâchée dont ni les données ni les mesures ne disent
rien. Après <b>Intervalles</b>,
chacune des 100 simulations est faite à des valeurs tirées le long des
profils, pour que la bande porte l’incertitude des valeurs ajustées et pas
seulement le hasard du modèle : la simulation m prend tour à tour les profils
des quantités ajustées, et sur son profil une valeur avec le poids que lui
donne une loi normale (le seuil lu comme 1,96 écart-type) fois l’étendue de
valeurs que le point représente ; les autres valeurs sont celles ajustées de
nouveau en ce point, si bien que chaque tirage est dans la vallée des bons
ajustements. C’est une approximation de la loi a posteriori : elle laisse de
côté la façon dont les quantités varient ensemble au-delà de ce que suivent
les réajustements de chaque profil. Les simulations sont celles du modèle
ajusté : des membres stochastiques après un ajustement stochastique, si bien
que la bande porte aussi le hasard du modèle, comme les décès enregistrés
portent le leur ; la simulation déterministe après un ajustement
déterministe, dont les valeurs sont celles de ce modèle (des membres
stochastiques à ces valeurs font tourner un modèle dont la moyenne est bien
au-dessus, et sur des données faites par un membre stochastique, ajustées
sur leurs 45 premiers jours, une telle bande ne tenait que 17 à 26 des 73
jours suivants). Une période de mesures qui commence après le dernier jour
enregistré ne se voit pas dans les données : chaque simulation tire son
respect uniformément entre 0 et 100 %. <b>Appliquer</b> met les taux de
contagion et la létalité des 76+ ajustés dans les paramètres, fixe la date de
début et le confinement, et montre le modèle qui a été ajusté : après un
ajustement déterministe la méthode devient Déterministe et la simulation
ajustée est montrée ; après un ajustement stochastique la méthode reste
Stochastique et l’ensemble des 10 membres de l’ajustement est montré. Le
résultat est alors marqué comme appliqué et Appliquer attend un nouvel
ajustement (un second Appliquer aurait multiplié une fois de plus les taux de
contagion). Appliquer ferme ensuite la fenêtre d’ajustement, pour que la
fenêtre principale montre ce qui a été appliqué. <b>Fermer</b> la ferme sans
rien changer.
<p>
Ce que l’ajustement peut dire : la date de début, la propagation et la
létalité avec lesquelles ce modèle, tous ses autres paramètres restant tels
qu’ils sont, suit au mieux la forme et l’ampleur des décès enregistrés. Ce
qu’il ne peut pas dire : les nombres enregistrés sont des décès à l’hôpital
seulement, alors que le modèle compte tous ses décès, si bien que la létalité
ajustée est plus basse que ne le serait une vraie létalité ; un seul facteur
sur les trois taux de contagion ne peut pas donner à l’épidémie une forme
différente au domicile, au travail et dans les transports, ni changer avec le
temps au-delà du confinement : un bon ajustement dit que le modèle peut suivre
les données, pas que ses mécanismes sont ceux de 2020. Avec les paramètres
intégrés, la simulation ajustée monte plus vite et s’arrête plus tôt que les
décès enregistrés. Le même ajustement se fait en ligne de commande :
<b>torvane-sim --fit</b>, qui lit aussi des décès dans un fichier de son choix.
Son essai par défaut est un calcul déterministe, pour son coût ; le modèle
est stochastique et un ajustement déterministe de ce modèle est biaisé (sur
des données faites par des membres stochastiques, ses intervalles à 95 % ont
contenu la vérité dans 1 jeu sur 9) : il le dit, et les valeurs à publier
viennent de <b>--fit-method stochastic</b>.
<p>
<b>Ce que disent les données de 2020</b>. <b>Fichier &gt; Exemples &gt; France, printemps 2020</b>
ouvre en une fois l’ajustement déterministe national avec les mesures de 2020 (départ le
04/02/2020, confinement respecté à 62,5 %) : sa simulation, datée, avec les décès du pays à côté
des décès enregistrés. Trois ajustements stochastiques
des données intégrées (forme publiée de la létalité), à côté de ce qui a été
publié pour la France (Salje et al., plus haut ; la première version de
l’article donne 4,4 % d’infectés au 11/05/2020, R 2,90 avant le confinement
et 0,67 pendant) : A, les mesures de 2020 au niveau national, le défaut de
la fenêtre d’ajustement (début le 03/02/2020, facteur de contagion 1,30,
létalité des 76+ 16,8 %, respect du confinement 62 % ; le respect du régime
souple 98 %, son intervalle de 90 % à la fin de l’étendue) ; B, les mesures de 2020 sur chaque
département (14/02/2020, 2,07, 5,92 %, respects 96 et 97 %) ; C, le
confinement suivi par tous sur chaque département (13/02/2020, 2,06,
4,88 %).
<ul>
<li>personnes déjà infectées au 10/05/2020 : 4,4 % publiés (2,8 à 7,2 %) ;
A 11,2 %, B 26,8 %, C 29,7 % ;</li>
<li>déjà infectées au 13/07/2020 : A 13,2 %, B 27,2 %, C 43,2 % ;</li>
<li>R avant le 17/03 : 2,90 publié ; A 2,04, B 3,09, C 3,05 ;</li>
<li>R pendant le confinement : 0,67 publié ; A 0,78, B 0,32, C 0,23 ;</li>
<li>R dès le 11/05 : A 1,03, B 1,62 ;</li>
<li>décès à l’hôpital au 13/07/2020 : 19 443 enregistrés ; A 20 268,
B 15 039, C 14 620 ;</li>
<li>plus grand nombre de décès d’un jour : 604 le 06/04 enregistrés ; A 955,
B 2 405, C 2 257, tous le 04/04 ;</li>
<li>létalité des infections chez les 76+ : 6,1 % publiés ; A 3,4 %, B 1,2 %,
C 1,0 % ; à tous les âges : 0,5 % publié (0,3 à 0,9 %) ; A 0,32 %,
B 0,11 %, C 0,09 %.</li>
</ul>
Le défaut du programme en ligne de commande, <b>torvane-sim --fit</b>, est
l’ajustement déterministe de A : 5,1 % d’infectés au 10/05/2020 et 6,2 % au
13/07, R 1,93 avant les mesures et 0,78 pendant le confinement, 20 446 décès au
13/07 et 934 au pic, une létalité des infections de 0,78 %.
Avec les mesures de 2020 et les décès nationaux (A), la simulation ajustée
suit la courbe enregistrée jusqu’au 13/07 (20 268 décès contre 19 443, une
erreur quadratique moyenne des logarithmes de 0,0050 sur les 118 dates) et
le confinement garde 38 % de la transmission, près des 23 % publiés ; la part
d’infectés est deux fois et demie celle publiée, à moins d’un facteur deux de
sa borne haute. <b>Mais ce n’est pas le meilleur ajustement possible.</b> La
recherche trouve le meilleur de la vallée où elle part, un confinement
respecté à 62 % environ. Le respect tenu plus bas, le même ajustement
déterministe des décès nationaux fait bien mieux : 0,0016 à 30 %, 0,0014 à
40 %, 0,0019 à 45 %, contre 0,0054 pour le défaut de la ligne de commande.
Ces simulations infectent 65 à 77 % de la France au 13/07, avec une létalité
des 76+ de 2,2 à 2,8 % et une létalité des infections de 0,04 à 0,05 % : une
épidémie qui s’arrête parce que presque tout le monde l’a eue. Les décès
enregistrés seuls favorisent cette épidémie ; la sérologie l’exclut, et elle
n’est pas donnée à l’ajustement. Étaler le jour du décès (plus bas) n’y
change rien : le respect tenu à 50 %, un tel ajustement fait 0,0004 avec 77 %
d’infectés. Les mesures de la semaine avant le confinement non plus : avec une
période souple dès le 08/03, son respect ajusté lui aussi (<b>torvane-sim --fit
--measure soft:08/03/2020:9 --measure full:17/03/2020:55 --measure
soft:11/05/2020:64</b>), la recherche infecte 4,4 % au 10/05, avec une
létalité des infections de 0,87 % mais 23 109 décès au 13/07, et fait
0,0049 ; le respect du confinement tenu à 40 %, l’ajustement fait 0,0009
avec 73 % d’infectés. Lisez donc A comme l’ajustement d’une épidémie tenue par le
confinement, non comme ce que prouvent les décès. Les écarts qui suivent
viennent du modèle :
<ul>
<li><b>Qui meurt.</b> Les décès ne sont pris que parmi les personnes qui
quittent leur 14e jour de maladie, et la maladie intégrée dure 7, 8 et
10 jours avant 76 ans : seuls les 76+ meurent (la létalité par tranche vaut
0 / 0 / 0 / 2,9 %). Tout décès enregistré doit venir des 76+ infectés : l’ajustement
baisse donc leur létalité (2,9 % contre 6,1 %) et infecte plus de monde ; avec
14 jours de maladie pour chaque tranche, la forme publiée s’appliquerait à
tous les âges.</li>
<li><b>Quand on meurt.</b> Une personne meurt exactement 19 jours après son
infection (5 d’incubation, 14 de maladie) et tous les infectés d’un jour
meurent le même jour : les décès de la montée d’avant le confinement arrivent
d’un coup, un pic de 955 le 04/04 contre 604 le 06/04, 1,6 fois trop haut.
Les décès enregistrés s’étalent sur deux à trois semaines après
l’infection ; étaler le délai baisserait le pic sans changer le total. Dans
un essai (absent du programme) qui étale les décès du modèle sur 12 jours de
part et d’autre de leur jour (un triangle), le pic des ajustements nationaux que trouve la recherche
tombe à 575 (déterministe) et 573 (stochastique) contre 604, l’erreur
quadratique moyenne des logarithmes à 0,0023 et 0,0030, et le R vaut 2,30 et
2,38 avant les mesures, 0,75 et 0,74 pendant le confinement, plus près des
2,90 et 0,67 publiés.</li>
<li><b>Une prévision à partir des 45 premiers jours.</b> Ce même jour unique
de décès trompe un ajustement aux premières semaines. Ajusté aux décès
nationaux jusqu’au 01/05/2020 (45 dates), l’ajustement stochastique met le
respect du confinement à 16 % et la létalité des 76+ à 1,5 %, le jour 0 au
29/01 : une épidémie qui ralentit faute de personnes à infecter, non grâce
au confinement. Sa bande finit entre 13 452 et 16 937 décès au 13/07 (19 443
enregistrés) et ne contient aucun des 73 jours suivants. L’ajustement
déterministe trouve presque les mêmes valeurs (jour 0 au 31/01, respect
16 %) ; sa bande contient les 73 jours seulement parce qu’elle est large
(12 614 à 41 065). Le respect tenu fixe, son meilleur objectif sur ces
45 jours vaut 0,0012 à 16 %, 0,0043 à 45 % et
0,011 à 62 % (ce que la recherche trouve sur les 118 jours) : la montée et la chute
brusques des premiers décès vont mieux à une épidémie éteinte d’elle-même
qu’à un confinement qui arrête les infections en un jour. Avec les décès
étalés comme ci-dessus, les mêmes 45 jours préfèrent 45 % (0,0008), dont la
simulation donne 17 612 décès au 13/07.</li>
<li><b>Où étaient les premiers cas.</b> Les premiers infectés intégrés sont
répartis sur 35 départements, et l’épidémie ne passe d’un département à
l’autre que par les déplacements dans une région et entre capitales. Dans la
simulation A, 40 départements ont moins de 10 décès au 13/07 (4 enregistrés)
tandis que les 10 départements aux plus nombreux décès enregistrés en
portent 58 % (48 % enregistrés). Sur chaque département (B et C), l’ajustement
remplit les départements vides par une épidémie bien plus grande : 27 %
d’infectés et un confinement respecté à 96 %. Le niveau national est la
meilleure question pour ce modèle ; suivre les départements demande des
premiers cas placés là où ils étaient (Haut-Rhin, Oise, Paris).</li>
<li><b>Le R avant les mesures</b> est le R(t) de la simulation, tiré de son
propre intervalle de génération (cinq jours d’incubation, puis contagieux
pendant la maladie), pas de celui publié : la même croissance des décès
donne un autre R avec un autre intervalle. L’ajustement national commence
aussi plus tôt (03/02) et croît plus lentement que B et C, dont le R avant
les mesures (3,1) est proche de celui publié.</li>
<li><b>Après le 11/05</b>, les décès viennent d’infections de fin mai au plus
tôt et sont peu nombreux : le respect du régime souple se dit à peine. Dans
A, son intervalle va de 90 % à la fin de l’étendue ; le profil de
l’ajustement déterministe est plat et la ligne de commande laisse ses deux
bornes vides.</li>
</ul>
Aucun des chiffres publiés n’est donné à l’ajustement : ils en sont la
vérification. L’ajustement national avec mesures et intervalles (A) a pris
69 secondes sur une machine à 2 cœurs au repos (2 min 14 s de processeur,
29 461 simulations).
<p>
<font color=#000080 size=4><b>1.6. Fichiers</b></font>
<p>
Tout fichier que le programme enregistre (images, exports CSV, fichiers de
paramètres, et les paramètres ajustés de <b>torvane-sim --fit-out</b>) est
d’abord écrit sous un nom caché qui lui est propre dans le même dossier,
<kbd>.torvane-XXXXXX.tmp</kbd> où six lettres ou chiffres tiennent la place des
X, et n’est renommé sous le nom choisi qu’une fois entièrement écrit. Un
enregistrement qui échoue (disque plein, limite de taille de fichier, dossier où
vous ne pouvez pas écrire) laisse tel quel le fichier qui s’y trouvait, supprime
le fichier caché et dit pourquoi dans une fenêtre de message. Un enregistrement
ne remplace jamais ce qui n’est pas un fichier : un dossier, un périphérique ou
un tube nommé est refusé avec « pas un fichier ordinaire » ; un lien vers
un fichier enregistre dans le fichier vers lequel il mène. Un fichier
<kbd>.torvane-XXXXXX.tmp</kbd> trouvé dans un dossier est ce qu’a laissé un
enregistrement quand le programme a été arrêté en son milieu, par une coupure de
courant ou parce qu’il a été tué : il contient un fichier inachevé, et vous
pouvez le supprimer.
<p>
<font color=#000080 size=4><b>1.7. Planifier le confinement</b></font>
<p>
<font color=#800000>Simulation -&gt; Planifier le confinement…</font> répond
d’un coup à la question <i>quand le confinement doit-il commencer, et pour
combien de temps ?</i> Choisissez la politique (souple ou total), les
débuts du confinement (du jour 0 au jour 180 par pas de 5 au départ), les durées
(de 5 à 90 jours par 5) et les <b>membres</b> : 0 fait de chaque case de la
grille un calcul déterministe, un nombre M en fait M calculs stochastiques (20 au
départ quand la fenêtre principale est en mode stochastique, 0 en mode
déterministe). <b>Lancer</b> calcule chaque case, ainsi que le <b>cas sans
confinement</b> qui sert de comparaison, sur tous les processeurs que le programme
peut utiliser ; la barre montre l’avancement, les cases apparaissent à
mesure qu’elles sont faites, et la fenêtre principale reste utilisable.
<b>Annuler</b> ou la touche Échap arrête, en gardant les cases faites. Un
changement de méthode, de politique ou de paramètres dans la fenêtre principale
arrête d’abord le planificateur.
<p>
<center><img src=/tmp/plan-fr.png></center>
<p>
À gauche, la <b>carte de chaleur</b> : le début du confinement en abscisse (des
dates quand une date de début est fixée), la durée en ordonnée, et chaque case
colorée selon ses décès (le chiffre choisi dans <b>Classer par</b>, la médiane
de ses membres au départ), du bleu foncé (les moins nombreux) au jaune (les plus
nombreux), la légende à sa droite. Un carré rouge dans le coin en haut à droite
d’une case marque une case dont la <b>part de fuite</b> dépasse 10 %
(voir plus bas). Le pointeur sur une case, les lignes du dessous donnent ses
jours de confinement (un début au jour 0 en donne un de moins, comme dans la
fenêtre principale), ses décès (médiane, plage de 5 % à 95 % et moyenne), les
décès qu’elle évite par rapport au cas sans confinement, la médiane du pic
d’hospitalisés et dans combien de ses membres l’épidémie échappe au
confinement. Un clic sur une case règle sur
cette case les deux curseurs de confinement et la politique de la fenêtre
principale et y lance un nouveau calcul.
<p>
À droite, le <b>front</b> : les cases qu’aucune autre case ne bat avec pas plus
de jours de confinement et pas plus de décès (moins pour l’un des deux, les
décès étant le chiffre de classement), selon
les jours de confinement, chacune avec une barre de son membre à 5 % à
son membre à 95 % ; la ligne rouge pointillée donne les décès sans
confinement. Un clic sur un point fait la même chose que sur la carte.
<font color=#800000>Fichier -&gt; Exporter en CSV…</font> du planificateur
enregistre ses lignes, telles que <b>torvane-sim --sweep</b> les écrit.
<p>
<b>Classement : médiane, moyenne ou 95e centile.</b> Une case de M membres a M
nombres de décès ; <b>Classer par</b> choisit le chiffre unique selon lequel
les couleurs de la carte et le front les pèsent (<b>torvane-sim --sweep --front
--rank</b> fait de même) :
<ul>
<li><b>médiane (p50)</b> : ce que donne le membre du milieu, ce dont la
plupart des membres approchent. Elle ignore à quel point les pires membres
sont mauvais : un plan qui échoue dans 9 membres sur 20 montre encore ses 11
réussites.</li>
<li><b>moyenne</b> : les décès à attendre en moyenne sur beaucoup
d’épidémies ; quelques membres où l’épidémie revient la tirent vers le
haut.</li>
<li><b>95e centile (p95)</b> : presque le pire que donnent les membres (le 19e
sur 20) : le choix d’un planificateur prudent, pour un plan qui ne doit pas
échouer.</li>
</ul>
Certaines cases ont deux issues : le confinement éteint l’épidémie, ou elle
revient en entier une fois le confinement fini. La <b>part de fuite</b> d’une
case est la part de ses membres où l’épidémie échappe au confinement : un
membre s’échappe quand ses décès dépassent la moitié de la médiane des décès
du cas sans confinement (la colonne <b>escape_share</b> du CSV, de 0 à 1 ;
une case déterministe vaut 0 ou 1). L’image montre une telle case : un
confinement total à partir du jour 30 pendant 30 jours, 20 membres. Sa médiane
est de 436 décès, mais 9 de ses 20 membres finissent avec 376 607 à 378 693
décès, comme sans confinement : sa moyenne est de 170 033,5, son 95e centile
de 378 104, sa part de fuite de 0,45, et la carte la marque. Classée par la
médiane, elle est sur le front ; classée par le 95e centile, le front la saute
pour le confinement de 35 jours, qui s’échappe dans 1 membre sur 20.
<p>
<center><img src=/tmp/plan-risk-fr.png></center>
<p>
Les membres sont appariés : le membre k de chaque case et du cas sans confinement part
des mêmes nombres aléatoires (ceux du membre k de <b>torvane-sim --ensemble</b>
avec la graine 1), si bien que les décès qu’une case évite se comptent sur les
mêmes tirages, membre par membre, et qu’une différence entre deux cases n’est
pas un bruit entre deux séries de calculs différentes.
<p>
<b>Pourquoi des cases déterministes peuvent tromper.</b> Un calcul déterministe
ne laisse aucune place au hasard, et il compte des personnes entières : là où
le nombre de personnes contagieuses d’un département reste sous un,
l’épidémie s’y éteint, alors qu’un calcul stochastique la fait durer avec des
voyageurs entiers. Avec les paramètres par défaut, au jour 10, le calcul
déterministe a des personnes contagieuses dans 15 départements, un membre
stochastique dans 53 ; l’épidémie déterministe croît plus lentement dès le
début. Avec un confinement total à partir du jour 65 pendant 55 jours, au jour
64, le dernier jour avant le confinement, le calcul déterministe compte
484 576 personnes contagieuses et les 20 membres stochastiques de 1,03 à 1,13
million. Le confinement les éteint tous : le calcul déterministe finit au jour
99, et 19 des 20 membres au plus tard au jour 108 (le dernier au jour 123). Les décès
diffèrent parce que l’écart s’est fait avant le confinement : 6 848 décès
déterministes contre 16 866 à 18 674 pour les membres, et non parce que
l’épidémie revient après lui. Un plan lu sur des cases déterministes peut
promettre ce que le modèle stochastique ne tient pas ; servez-vous des membres
pour voir à quel point un plan est sûr.
<p>
<font color=#000080 size=4><b>1.8. Les mesures dans le temps</b></font>
<p>
Le confinement du menu Méthodes et des deux curseurs est une période de
mesures. <font color=#800000>Simulation -&gt; Mesures…</font> en fait une
chronologie : un confinement total de tout le pays, puis un plus souple, puis
un confinement de quelques départements seulement, et ainsi de suite. Chaque
ligne de la liste est une période : sa politique, ses premier et dernier jours
(des dates quand une date de départ est fixée), sa durée, son
<b>respect</b> et les départements qu’elle couvre (<i>tous</i>, ou leurs
codes). <b>Ajouter</b> ouvre l’éditeur sous la liste sur une nouvelle
période, <b>Modifier</b> (ou un double clic) sur la période choisie, et
<b>Retirer</b> la retire ; <b>OK</b> (<kbd>Entrée</kbd>) applique l’éditeur,
<b>Annuler</b> ou <kbd>Échap</kbd> le quitte, et <kbd>Échap</kbd> de nouveau
ferme la fenêtre. Les départements s’écrivent par leurs codes séparés par
<kbd>+</kbd> ou des espaces, comme <kbd>75+92+93+94</kbd> ou <kbd>2A 2B</kbd> ;
avec une date de départ, le premier jour peut s’écrire en date.
<p>
La première période est le confinement du menu Méthodes et des curseurs : la
changer dans la liste déplace les curseurs et coche sa politique dans le menu
Méthodes, et déplacer les curseurs la change dans la liste. Les périodes
peuvent se suivre, ou se chevaucher dans des départements différents, mais
deux périodes ne couvrent jamais le même département le même jour : la
fenêtre refuse alors le changement et nomme les périodes, le département et
le jour, comme elle refuse une période qui finit après le dernier jour de la
simulation. Un changement appliqué arrête un ensemble ou un plan en cours et
lance une nouvelle simulation.
<p>
<center><img src=/tmp/measures-fr.png></center>
<p>
Ici, un confinement total de tout le pays à partir du jour 40 pendant
30 jours est suivi d’un confinement souple, observé par 80 % des gens, à
Paris et dans ses trois voisins, le Rhône et les Bouches-du-Rhône. Les
courbes d’un département ombrent en violet clair les jours de chaque période
qui le couvre, le premier jour de chacune bordé d’un trait plus foncé ; les
courbes de tout le pays ombrent chaque période, celles de quelques
départements seulement d’un violet plus clair. Sur la carte, un petit losange
violet à côté du disque d’un département marque les départements sous une
mesure le jour montré, et le titre nomme les mesures en vigueur, ici
<i>(confinement souple, 80 %, 6 départements)</i>. Avec le seul confinement
des curseurs, rien de cela n’est dessiné et les simulations sont celles des
curseurs.
<p>
<b>Respect.</b> Un respect c signifie qu’une part c des habitants de
chaque département sous la période suit les horaires de la politique, et que
les autres, 1 - c, vivent comme sans confinement. Chaque heure, la part des
gens infectés dans un département est alors c fois la part sous la politique
plus 1 - c fois la part sans confinement ; et là où la politique arrête les
déplacements dans la région, ces déplacements sont multipliés par 1 - c au
lieu d’être arrêtés. Un respect de 100 % est la politique exactement
comme le menu Méthodes la donne ; 0 % revient à ne pas avoir la période.
<p>
)html";
