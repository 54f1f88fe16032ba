// Démarrage provisoire : la fenêtre principale arrive avec l'éditeur.
int main() {
    return 0;
}
