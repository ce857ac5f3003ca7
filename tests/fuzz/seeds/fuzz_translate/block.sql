BEGIN
  KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;
  DELETE /* c */ KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO;
  karvo_ger.pkg_orcamento.copiar_orcamento( :p_id,
:p_ano);
END;